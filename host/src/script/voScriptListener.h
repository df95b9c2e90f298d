// Event listeners that page scripts add: a host listener per (node, type,
// phase, function) that calls the function in the heap of the script that
// added it, for as long as that heap lives.
#ifndef HOST_SRC_SCRIPT_VOSCRIPTLISTENER_H
#define HOST_SRC_SCRIPT_VOSCRIPTLISTENER_H

#include "duktape.h"
#include "host/voString.h"

class voDOMNode;

// The function is the argument at index 1. Adding the same registration
// twice adds one listener, as the DOM says.
void VO_AddScriptListener(duk_context* ctx, voDOMNode* node, const voString& type, bool capture);
void VO_RemoveScriptListener(duk_context* ctx, voDOMNode* node, const voString& type,
                             bool capture);

#endif
