// How a button's frame is drawn, with the toolkit's values.
#ifndef ORVA_GTK_BUTTON_ENUMS_H
#define ORVA_GTK_BUTTON_ENUMS_H

#include <gtk/gtk.h>
#include <orva/gtk/widget-enums.h>

namespace Orva {
namespace Gtk {

enum ReliefStyle {
  RELIEF_NORMAL = GTK_RELIEF_NORMAL,
  RELIEF_HALF = GTK_RELIEF_HALF,
  RELIEF_NONE = GTK_RELIEF_NONE
};

namespace Private {
template <>
struct ToolkitEnum<ReliefStyle> {
  typedef GtkReliefStyle type;
};
}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_BUTTON_ENUMS_H
