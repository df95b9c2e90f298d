#ifndef ORVA_BASE_PRIVATE_UTIL_H
#define ORVA_BASE_PRIVATE_UTIL_H

#include <glib.h>

namespace Orva {
namespace Private {

// Every message of the object core goes to this log domain.
constexpr const char* log_domain = "Orva";

// Precondition failure, reported as a critical; the caller then returns
// without doing anything.
void log_assertion_failed(const char* file, int line, const char* function, const char* expr);

// Broken invariant: an error-level message, which GLib treats as fatal.
[[noreturn]] void log_invariant_failed(const char* file, int line, const char* function,
                                       const char* expr);
[[noreturn]] void log_not_reached(const char* file, int line, const char* function);

// Quarks are made on first use from a static string and cached by the caller.
inline GQuark cached_quark(GQuark& cache, const char* name) {
  if (G_UNLIKELY(cache == 0)) cache = g_quark_from_static_string(name);
  return cache;
}

}  // namespace Private
}  // namespace Orva

#endif
