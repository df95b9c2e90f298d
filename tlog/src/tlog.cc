/*
 * Keeps the trace settings of each module and writes the log text. tlog_set_level() stores a level
 * and selection and refreshes traceOn, which TLOG_TRACE checks before it calls tlog_test() and
 * tlog_message(). Messages, warnings and UCS-2 dumps share one stream and one lock.
 */
#include "tlog/tlog.h"

#include <pthread.h>
#include <string.h>

TlogGlobal tlogGlobal;

namespace {

// Null stands for stderr and is resolved at each write, so logging works before tlog_init() is
// called.
FILE* g_stream = nullptr;
// Lines from several threads must not interleave mid-line.
pthread_mutex_t g_output_lock = PTHREAD_MUTEX_INITIALIZER;

FILE* stream() {
  return g_stream ? g_stream : stderr;
}

bool valid_module(int module) {
  return module >= 0 && module < TLOG_MAX_MODULES;
}

// Looks at all modules, because setting one to 0 must not silence another that is still above 0.
void update_trace_on() {
  int on = 0;
  for (int level : tlogGlobal.level) on |= level > 0;
  tlogGlobal.traceOn = on;
}

void vprint(const char* prefix, const char* format, va_list args) {
  pthread_mutex_lock(&g_output_lock);
  FILE* out = stream();
  if (prefix) fputs(prefix, out);
  vfprintf(out, format, args);
  fflush(out);
  pthread_mutex_unlock(&g_output_lock);
}

}  // namespace

extern "C" void tlog_init(FILE* out) {
  g_stream = out;
}

extern "C" void tlog_set_level(int module, int level, const char* selection) {
  if (!valid_module(module)) return;
  tlogGlobal.level[module] = level;
  char* dest = tlogGlobal.selection[module];
  dest[0] = '\0';
  if (selection) {
    strncpy(dest, selection, TLOG_MAX_SELECTION - 1);
    // strncpy() adds no terminator when the selection fills the space; longer ones are cut to 255
    // characters.
    dest[TLOG_MAX_SELECTION - 1] = '\0';
  }
  update_trace_on();
}

extern "C" int tlog_test(int module, const char* name, int level) {
  if (!valid_module(module) || level > tlogGlobal.level[module]) return 0;
  const char* selection = tlogGlobal.selection[module];
  if (!selection[0]) return 1;
  // Names arrive bracketed by colons (":vivar_open:"); the selection is a
  // colon-separated list of names, each of which must match a whole name.
  if (!name) return 0;
  while (*name == ':') ++name;
  size_t name_length = strcspn(name, ":");
  for (const char* p = selection; *p;) {
    size_t length = strcspn(p, ":");
    // Comparing lengths first prevents prefix matches: "open" in the selection does not admit
    // ":open_all:", as 4 differs from 8. The zero-length piece before a leading colon is passed
    // over.
    if (length == name_length && length > 0 && strncmp(p, name, length) == 0) return 1;
    p += length;
    while (*p == ':') ++p;
  }
  return 0;
}

extern "C" void tlog_message(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprint(nullptr, format, args);
  va_end(args);
}

extern "C" void tlog_warning(const char* format, ...) {
  va_list args;
  va_start(args, format);
  vprint(nullptr, format, args);
  va_end(args);
}

extern "C" void tlog_unichar(const uint16_t* chars, int count) {
  if (!chars || count <= 0) return;
  pthread_mutex_lock(&g_output_lock);
  FILE* out = stream();
  for (int i = 0; i < count; ++i) {
    uint16_t c = chars[i];
    // Adding 64 turns a control code into its caret letter: 0x0A prints as ^J. 0x7F takes the last
    // branch and prints as &#007f;.
    if (c < 0x20)
      fprintf(out, "^%c", c + 64);
    else if (c < 0x7F)
      fputc(c, out);
    else
      fprintf(out, "&#%04x;", c);
  }
  fflush(out);
  pthread_mutex_unlock(&g_output_lock);
}

extern "C" void tlog_level_from_env(const char* value, int* level, const char** selection) {
  int lvl = 8;
  const char* sel = nullptr;
  if (value) {
    if (strlen(value) == 1) {
      lvl = 98;
    } else {
      // The selection points into `value` and is valid only as long as that string.
      sel = value;
    }
  }
  if (level) *level = lvl;
  if (selection) *selection = sel;
}
