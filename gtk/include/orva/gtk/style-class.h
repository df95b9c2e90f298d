#ifndef ORVA_GTK_STYLE_CLASS_H
#define ORVA_GTK_STYLE_CLASS_H

#include <orva/gtk/class-record.h>
#include <orva/gtk/style.h>

namespace Orva {
namespace Gtk {
namespace Private {

ORVA_GTK_CLASS_RECORD(StyleClass, GtkStyleClass, gtk_style_get_type, "Orva_Gtk_Style");

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_STYLE_CLASS_H
