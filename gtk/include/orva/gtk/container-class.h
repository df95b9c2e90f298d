#ifndef ORVA_GTK_CONTAINER_CLASS_H
#define ORVA_GTK_CONTAINER_CLASS_H

#include <orva/gtk/class-record.h>
#include <orva/gtk/container.h>

namespace Orva {
namespace Gtk {
namespace Private {

ORVA_GTK_CLASS_RECORD(ContainerClass, GtkContainerClass, gtk_container_get_type,
                      "Orva_Gtk_Container");

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_CONTAINER_CLASS_H
