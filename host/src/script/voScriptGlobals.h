// What a page's global object offers besides the DOM: window, document,
// console, timers and Components.
#ifndef HOST_SRC_SCRIPT_VOSCRIPTGLOBALS_H
#define HOST_SRC_SCRIPT_VOSCRIPTGLOBALS_H

#include "duktape.h"

class voScriptHeap;

// Trace-log module of page scripts' console output.
#define VO_SCRIPT_TLOG_MODULE 3

void VO_DefineScriptGlobals(duk_context* ctx, voScriptHeap* heap);

#endif
