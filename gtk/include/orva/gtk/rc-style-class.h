#ifndef ORVA_GTK_RC_STYLE_CLASS_H
#define ORVA_GTK_RC_STYLE_CLASS_H

#include <orva/gtk/class-record.h>
#include <orva/gtk/rc-style.h>

namespace Orva {
namespace Gtk {
namespace Private {

ORVA_GTK_CLASS_RECORD(RcStyleClass, GtkRcStyleClass, gtk_rc_style_get_type, "Orva_Gtk_RcStyle");

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_RC_STYLE_CLASS_H
