// The toolkit's widget flags and states, with the toolkit's values.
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

namespace Private {
// The toolkit enumeration with the same values as one of the layer's, for
// argument conversion.
template <class E>
struct ToolkitEnum;
template <>
struct ToolkitEnum<StateType> {
  typedef GtkStateType type;
};
}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_WIDGET_ENUMS_H
