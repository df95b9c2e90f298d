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

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_WIDGET_ENUMS_H
