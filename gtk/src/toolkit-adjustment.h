// The toolkit adjustment of a proxy, null for none: the scrolling widgets
// take null as "make a new adjustment of your own".
#ifndef ORVA_GTK_SRC_TOOLKIT_ADJUSTMENT_H
#define ORVA_GTK_SRC_TOOLKIT_ADJUSTMENT_H

#include <orva/gtk/adjustment.h>

namespace Orva {
namespace Gtk {
namespace Private {

inline GtkAdjustment* toolkit_adjustment(const Adjustment* adjustment) {
  return adjustment ? adjustment->gtk_adjustment() : nullptr;
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SRC_TOOLKIT_ADJUSTMENT_H
