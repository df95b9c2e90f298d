#ifndef ORVA_GTK_BIN_CLASS_H
#define ORVA_GTK_BIN_CLASS_H

#include <orva/gtk/bin.h>
#include <orva/gtk/class-record.h>

namespace Orva {
namespace Gtk {
namespace Private {

ORVA_GTK_CLASS_RECORD(BinClass, GtkBinClass, gtk_bin_get_type, "Orva_Gtk_Bin");

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_BIN_CLASS_H
