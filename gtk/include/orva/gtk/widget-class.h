#ifndef ORVA_GTK_WIDGET_CLASS_H
#define ORVA_GTK_WIDGET_CLASS_H

#include <orva/gtk/class-record.h>
#include <orva/gtk/widget.h>

namespace Orva {
namespace Gtk {
namespace Private {

// Points the toolkit object's destroy and the widget class functions at the
// proxy.
ORVA_GTK_CLASS_RECORD(WidgetClass, GtkWidgetClass, gtk_widget_get_type, "Orva_Gtk_Widget");

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_WIDGET_CLASS_H
