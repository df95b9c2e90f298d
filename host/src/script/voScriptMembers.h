// Putting member tables on script objects, and the prototypes that carry
// them: one per kind of node, one for events, and one per set of registered
// interfaces that a host object answers.
#ifndef HOST_SRC_SCRIPT_VOSCRIPTMEMBERS_H
#define HOST_SRC_SCRIPT_VOSCRIPTMEMBERS_H

#include <vector>

#include "duktape.h"
#include "host/voScriptInterface.h"

// Defines the members on the object at `target`. Guarded members throw a
// security error unless the running document is trusted.
void VO_DefineScriptMembers(duk_context* ctx, duk_idx_t target, const voScriptMember* members,
                            size_t count, bool guarded);

// Pushes the prototype for `object`: `kind` null means a node (chosen by its
// type), "" a component (from the registered interfaces it answers), else a
// named prototype ("Event"). Made once per heap and kept in its stash.
void VO_PushScriptPrototype(duk_context* ctx, const char* kind, voISupports* object);

// The registered interface tables (voScriptInterface.h).
const std::vector<voScriptInterface>& VO_ScriptInterfaces();

#endif
