// Messages of the GDK layer go through the object core's logging helpers
// (orva/base/private-util.h) in this domain.
#ifndef ORVA_GDK_SRC_PRIVATE_UTIL_H
#define ORVA_GDK_SRC_PRIVATE_UTIL_H

#include <orva/base/private-util.h>

namespace Orva {
namespace Gdk {
namespace Private {

constexpr const char* log_domain = "Orva::Gdk";

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif
