// Interfaces that page scripts can call: a small table per interface naming
// its methods and properties, each carried by the generic bridge
// (voScriptBridge.h). A component's interface becomes callable from the
// system principal's pages once its table is registered:
//
//   const voScriptMember kGreeterMembers[] = {
//       VO_SCRIPT_METHOD(voIGreeter, Greet),
//   };
//   VO_RegisterScriptInterface({"voIGreeter", voIGreeter::GetIID(), kGreeterMembers});
//
// Scripts then write
//   var g = Components.classes["@example.org/greeter;1"]
//               .createInstance(Components.interfaces.voIGreeter);
//   g.Greet("you");
#ifndef HOST_VOSCRIPTINTERFACE_H
#define HOST_VOSCRIPTINTERFACE_H

#include <cstddef>

#include "host/voScriptBridge.h"

typedef void (*voScriptInvoker)(voScriptFrame& frame, const char* name);

struct voScriptMember {
  const char* name;
  voScriptInvoker call;    // a method, or a property's getter
  voScriptInvoker setter;  // a property's setter; null for read-only ones
  bool property;
};

// A method named as in C++.
#define VO_SCRIPT_METHOD(Interface, Method) \
  voScriptMember { #Method, &VO_ScriptInvoke<&Interface::Method>, nullptr, false }
// A method under another name.
#define VO_SCRIPT_METHOD_AS(name, Interface, Method) \
  voScriptMember { name, &VO_ScriptInvoke<&Interface::Method>, nullptr, false }
// A property read through a getter whose only parameter is its out value.
#define VO_SCRIPT_GETTER(name, Interface, Getter) \
  voScriptMember { name, &VO_ScriptInvoke<&Interface::Getter>, nullptr, true }
// A property with a setter whose only parameter is the new value.
#define VO_SCRIPT_PROPERTY(name, Interface, Getter, Setter)                         \
  voScriptMember {                                                                  \
    name, &VO_ScriptInvoke<&Interface::Getter>, &VO_ScriptInvoke<&Interface::Setter>, \
        true                                                                        \
  }

struct voScriptInterface {
  const char* name;  // as scripts name it in Components.interfaces
  voIID iid;
  const voScriptMember* members;
  size_t count;

  template <size_t N>
  voScriptInterface(const char* n, const voIID& id, const voScriptMember (&m)[N])
      : name(n), iid(id), members(m), count(N) {}
};

// Makes the interface callable from script; a second registration of the
// same ID replaces the first. The table must outlive the host.
void VO_RegisterScriptInterface(const voScriptInterface& table);
void VO_UnregisterScriptInterface(const voIID& iid);

#endif
