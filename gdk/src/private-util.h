// Messages of the GDK layer.
#ifndef ORVA_GDK_SRC_PRIVATE_UTIL_H
#define ORVA_GDK_SRC_PRIVATE_UTIL_H

#include <glib.h>

namespace Orva {
namespace Gdk {
namespace Private {

constexpr const char* log_domain = "Orva::Gdk";

// A failed precondition, as a critical; the caller then does nothing.
void log_assertion_failed(const char* unit, int line, const char* function, const char* expr);

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif
