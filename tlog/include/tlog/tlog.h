// Trace log: trace lines selected by module, function name and level, error
// and warning lines that always print, and dumps of UCS-2 text.
//
// A trace is written as
//   TLOG_TRACE(module, ":function:", level, ("...\n", ...));
// so that a disabled trace costs one load and one test.
#ifndef TLOG_TLOG_H
#define TLOG_TLOG_H

#include <stdarg.h>
#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

// Module numbers in use: 1 the line-terminal library, 2 the terminal component,
// 3 the console of the host's page scripts.
#define TLOG_MAX_MODULES 8
#define TLOG_MAX_SELECTION 256

typedef struct TlogGlobal {
  // Non-zero whenever some module has a level above 0, i.e. some trace may pass.
  int traceOn;
  // Current level per module; a trace of level L prints when L <= level.
  int level[TLOG_MAX_MODULES];
  // Per module: colon-separated function names (":a:b:") that restrict
  // tracing to those functions, or empty for all.
  char selection[TLOG_MAX_MODULES][TLOG_MAX_SELECTION];
} TlogGlobal;

extern TlogGlobal tlogGlobal;

// All output goes to `stream` (null means the standard error stream).
void tlog_init(FILE* stream);

// Replaces the level and selection of `module`. An out-of-range module is ignored.
void tlog_set_level(int module, int level, const char* selection);

// Non-zero when a trace of `level` from function `name` (":name:") of
// `module` is to print.
int tlog_test(int module, const char* name, int level);

// Prints the formatted text as it is (callers end their lines with "\n").
void tlog_message(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints a warning line.
void tlog_warning(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Prints `count` UCS-2 units, control characters as ^X and non-ASCII as &#hhhh;.
void tlog_unichar(const uint16_t* chars, int count);

// The level and selection that a debug environment variable asks for: unset
// (null) gives level 8 and no selection; exactly one character gives 98 and no
// selection; anything else (empty included) gives 8 with the value as selection.
void tlog_level_from_env(const char* value, int* level, const char** selection);

#ifdef __cplusplus
}
#endif

// TLOG_TRACE(1, ":vivar_open:", 20, ("format %d\n", value)); the arguments
// are evaluated only when the trace prints.
#define TLOG_TRACE(module, name, level, args)                                    \
  do {                                                                           \
    if (tlogGlobal.traceOn && tlog_test((module), (name), (level))) tlog_message args; \
  } while (0)

#endif
