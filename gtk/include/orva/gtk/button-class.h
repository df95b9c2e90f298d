#ifndef ORVA_GTK_BUTTON_CLASS_H
#define ORVA_GTK_BUTTON_CLASS_H

#include <orva/gtk/button.h>
#include <orva/gtk/class-record.h>

namespace Orva {
namespace Gtk {
namespace Private {

ORVA_GTK_CLASS_RECORD(ButtonClass, GtkButtonClass, gtk_button_get_type, "Orva_Gtk_Button");

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_BUTTON_CLASS_H
