// The toolkit's widget states and focus directions, with the toolkit's values.
#ifndef ORVA_GTK_WIDGET_ENUMS_H
#define ORVA_GTK_WIDGET_ENUMS_H

#include <gtk/gtk.h>

namespace Orva {
namespace Gtk {

enum StateType {
  STATE_NORMAL = GTK_STATE_NORMAL,
  STATE_ACTIVE = GTK_STATE_ACTIVE,
  STATE_PRELIGHT = GTK_STATE_PRELIGHT,
  STATE_SELECTED = GTK_STATE_SELECTED,
  STATE_INSENSITIVE = GTK_STATE_INSENSITIVE
};

// Where keyboard focus moves: the argument of the focus class function.
enum DirectionType {
  DIR_TAB_FORWARD = GTK_DIR_TAB_FORWARD,
  DIR_TAB_BACKWARD = GTK_DIR_TAB_BACKWARD,
  DIR_UP = GTK_DIR_UP,
  DIR_DOWN = GTK_DIR_DOWN,
  DIR_LEFT = GTK_DIR_LEFT,
  DIR_RIGHT = GTK_DIR_RIGHT
};

namespace Private {
// The toolkit enumeration with the same values as one of the layer's, for
// argument conversion.
template <class E>
struct ToolkitEnum;
template <>
struct ToolkitEnum<StateType> {
  typedef GtkStateType type;
};
template <>
struct ToolkitEnum<DirectionType> {
  typedef GtkDirectionType type;
};
}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_WIDGET_ENUMS_H
