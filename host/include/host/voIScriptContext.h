// Script contexts and the global objects (windows) that own them.
#ifndef HOST_VOISCRIPTCONTEXT_H
#define HOST_VOISCRIPTCONTEXT_H

#include "host/voIScriptEngine.h"

class voIDocShell;

class voIScriptContext : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a3c-3b1d-4c2e-9f4a-6d8b2c0e103c}")
  // Evaluates `script` in the context's document. `scopeObject` and
  // `version` are accepted for compatibility and ignored (the global object
  // is the scope). A null principal means the document's principal.
  virtual voresult EvaluateString(const voString& script, voISupports* scopeObject,
                                  voIPrincipal* principal, const char* url, uint32_t lineNumber,
                                  const char* version, voString& result, bool* isUndefined) = 0;
  // The engine in use (the host's default unless one was set).
  virtual voresult GetEngine(voIScriptEngine** result) = 0;
  virtual voresult SetEngine(voIScriptEngine* engine) = 0;
};

class voIScriptGlobalObject : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a3d-3b1d-4c2e-9f4a-6d8b2c0e103d}")
  virtual voresult GetContext(voIScriptContext** result) = 0;
  // Null once the document shell is gone.
  virtual voresult GetDocShell(voIDocShell** result) = 0;
};

#endif
