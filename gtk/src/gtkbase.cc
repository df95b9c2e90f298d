#include "orva/gtk/gtkbase.h"

#include <gtk/gtk.h>
#include <orva/base/object.h>
#include <orva/gdk/gdkbase.h>
#include <orva/gtk/bin-class.h>
#include <orva/gtk/button-class.h>
#include <orva/gtk/container-class.h>
#include <orva/gtk/drag-context.h>
#include <orva/gtk/widget-class.h>

#include <cstdio>
#include <cstdlib>

namespace Orva {
namespace Gtk {

namespace Private {

// Only these toolkit types get a factory of their own; a toolkit object of
// another type gets the factory of its nearest registered ancestor. The
// classes are added here as they join the layer.
void register_wrappers() {
  Object::register_wrapper("GdkDragContext", &DragContext::_private_get_wrapper);
  Object::register_wrapper("GtkBin", &BinClass::get_wrapper);
  Object::register_wrapper("GtkButton", &ButtonClass::get_wrapper);
  Object::register_wrapper("GtkContainer", &ContainerClass::get_wrapper);
  Object::register_wrapper("GtkWidget", &WidgetClass::get_wrapper);
}

}  // namespace Private

bool init(int* argc, char*** argv, bool exit_on_failure) {
  Gdk::Private::internal_init();
  Private::register_wrappers();
  if (gtk_init_check(argc, argv)) return true;
  if (exit_on_failure) {
    std::fputs("Unable to open a connection to the X display.\n", stderr);
    std::exit(1);
  }
  return false;
}

}  // namespace Gtk
}  // namespace Orva
