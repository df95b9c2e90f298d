#include "orva/gtk/gtkbase.h"

#include <gtk/gtk.h>
#include <orva/base/class-record.h>
#include <orva/gdk/gdkbase.h>

#include <cstdio>
#include <cstdlib>

namespace Orva {
namespace Gtk {

namespace Private {

// Every record of the layer registered its factory as the library loaded.
void register_wrappers() {
  Orva::Private::register_layer_factories(Orva::Private::Layer::gtk);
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
