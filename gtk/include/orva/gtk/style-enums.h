// The toolkit's arrow directions and orientations, with the toolkit's
// values: the shapes and directions the style's drawing functions take.
#ifndef ORVA_GTK_STYLE_ENUMS_H
#define ORVA_GTK_STYLE_ENUMS_H

#include <gtk/gtk.h>
#include <orva/gtk/widget-enums.h>

namespace Orva {
namespace Gtk {

enum ArrowType {
  ARROW_UP = GTK_ARROW_UP,
  ARROW_DOWN = GTK_ARROW_DOWN,
  ARROW_LEFT = GTK_ARROW_LEFT,
  ARROW_RIGHT = GTK_ARROW_RIGHT
};

enum Orientation {
  ORIENTATION_HORIZONTAL = GTK_ORIENTATION_HORIZONTAL,
  ORIENTATION_VERTICAL = GTK_ORIENTATION_VERTICAL
};

namespace Private {
template <>
struct ToolkitEnum<ArrowType> {
  typedef GtkArrowType type;
};
template <>
struct ToolkitEnum<Orientation> {
  typedef GtkOrientation type;
};
}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_STYLE_ENUMS_H
