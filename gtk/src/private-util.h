// Messages of the widget layer go through the object core's logging helpers
// (orva/base/private-util.h) in this domain.
#ifndef ORVA_GTK_SRC_PRIVATE_UTIL_H
#define ORVA_GTK_SRC_PRIVATE_UTIL_H

#include <orva/base/private-util.h>

namespace Orva {
namespace Gtk {
namespace Private {

constexpr const char* log_domain = "Orva::Gtk";

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif
