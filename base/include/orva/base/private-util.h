#ifndef ORVA_BASE_PRIVATE_UTIL_H
#define ORVA_BASE_PRIVATE_UTIL_H

#include <glib.h>

namespace Orva {
namespace Private {

// Every message of the object core goes to this log domain.
constexpr const char* log_domain = "Orva";

// The messages of every layer, each in its own log domain ("Orva",
// "Orva::Gdk", "Orva::Gtk"); `file` is the source unit's name.

// Precondition failure, reported as a critical; the caller then returns
// without doing anything.
void log_assertion_failed(const char* domain, const char* file, int line, const char* function,
                          const char* expr);

// Broken invariant: an error-level message, which GLib treats as fatal.
[[noreturn]] void log_invariant_failed(const char* domain, const char* file, int line,
                                       const char* function, const char* expr);
[[noreturn]] void log_not_reached(const char* domain, const char* file, int line,
                                  const char* function);

// The object core's own, in its domain.
inline void log_assertion_failed(const char* file, int line, const char* function,
                                 const char* expr) {
  log_assertion_failed(log_domain, file, line, function, expr);
}
[[noreturn]] inline void log_invariant_failed(const char* file, int line, const char* function,
                                              const char* expr) {
  log_invariant_failed(log_domain, file, line, function, expr);
}
[[noreturn]] inline void log_not_reached(const char* file, int line, const char* function) {
  log_not_reached(log_domain, file, line, function);
}

// Quarks are made on first use from a static string and cached by the caller.
inline GQuark cached_quark(GQuark& cache, const char* name) {
  if (G_UNLIKELY(cache == 0)) cache = g_quark_from_static_string(name);
  return cache;
}

}  // namespace Private
}  // namespace Orva

#endif
