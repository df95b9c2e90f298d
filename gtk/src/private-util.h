// Messages of the widget layer.
#ifndef ORVA_GTK_SRC_PRIVATE_UTIL_H
#define ORVA_GTK_SRC_PRIVATE_UTIL_H

#include <glib.h>

namespace Orva {
namespace Gtk {
namespace Private {

constexpr const char* log_domain = "Orva::Gtk";

// A failed precondition, as a critical; the caller then does nothing.
void log_assertion_failed(const char* unit, int line, const char* function, const char* expr);
// A broken invariant: GLib's fatal error level.
[[noreturn]] void log_invariant_failed(const char* unit, int line, const char* function,
                                       const char* expr);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif
