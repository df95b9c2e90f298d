/*
 * Formats into a buffer allocated by GLib, copies it into a std::string and frees the buffer.
 */
#include "elf_error.h"

#include <glib.h>

#include <cstdarg>

namespace strgc {

std::string format_message(const char* format, ...) {
  va_list args;
  va_start(args, format);
  gchar* text = g_strdup_vprintf(format, args);
  va_end(args);
  std::string result(text);
  g_free(text);
  return result;
}

}  // namespace strgc
