// The toolkit widget of a proxy, null for none: a null child handed to a
// packing call reaches the toolkit, whose own check reports it as a
// critical, instead of being dereferenced here.
#ifndef ORVA_GTK_SRC_TOOLKIT_WIDGET_H
#define ORVA_GTK_SRC_TOOLKIT_WIDGET_H

#include <orva/gtk/widget.h>

namespace Orva {
namespace Gtk {
namespace Private {

inline GtkWidget* toolkit_widget(const Widget* widget) {
  return widget ? widget->gtk_widget() : nullptr;
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SRC_TOOLKIT_WIDGET_H
