// The host's script engine: JavaScript, with a heap of its own per document
// (so a frame's scripts never reach another page's globals), the DOM
// bindings, timers on GLib's default main context, console.log into the
// trace log (module 3) and Components for trusted pages.
//
// Host functions registered with DefineFunction become globals of every
// page (a page's own definition of the same name wins once it runs); every
// call of one is recorded. A run of script that passes the time limit is
// stopped with a RangeError and the page goes on working.
#ifndef HOST_VODEFAULTSCRIPTENGINE_H
#define HOST_VODEFAULTSCRIPTENGINE_H

#include <functional>
#include <vector>

#include "host/voCOMPtr.h"
#include "host/voIScriptEngine.h"

struct voScriptValue {
  enum class Type { Undefined, Null, Boolean, Number, String, Object };
  Type type = Type::Undefined;
  bool boolean = false;
  double number = 0;
  voString string;
  voCOMPtr<voISupports> object;

  static voScriptValue Undefined() { return voScriptValue(); }
  static voScriptValue FromBool(bool b);
  static voScriptValue FromNumber(double n);
  static voScriptValue FromString(const voString& s);
  static voScriptValue FromObject(voISupports* o);
  // The value as script text conversion gives it: "2", "0.5", "true",
  // "null", "[object]", the string itself; empty for undefined.
  voString ToString() const;
  bool Truthy() const;
};

// One recorded call.
struct voScriptCall {
  voCString function;
  std::vector<voScriptValue> arguments;
  voCString documentURL;  // empty for documents without an address
};

// A registered function: arguments in, *result out. A failure result makes
// the evaluation fail.
typedef std::function<voresult(const std::vector<voScriptValue>& arguments, voScriptValue* result)>
    voScriptFunction;

class voDefaultScriptEngine : public voIScriptEngine {
 public:
  VO_DECLARE_INTERFACE(voIScriptEngine, "{5e0c7a01-3b1d-4c2e-9f4a-6d8b2c0e1001}")
  virtual void DefineFunction(const char* name, voScriptFunction function) = 0;
  virtual void RemoveFunction(const char* name) = 0;
  virtual const std::vector<voScriptCall>& Calls() const = 0;
  virtual void ClearCalls() = 0;
};

// The time limit of each run of script that the host starts (a page's
// script, a handler, a timer); 5000 ms unless set.
void VO_SetScriptTimeLimit(uint32_t milliseconds);

// A new engine, with no functions.
voCOMPtr<voDefaultScriptEngine> VO_NewDefaultScriptEngine();
// The engine that script contexts use unless given another one. It lives
// while the host runs.
voCOMPtr<voDefaultScriptEngine> VO_GetDefaultScriptEngine();

#endif
