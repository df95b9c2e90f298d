/*
 * Passes class initialisation for horizontal panes on to PanedClass, and registers under the
 * toolkit's type name the factory that makes an HPaned for a GtkHPaned.
 */
#include "orva/gtk/hpaned-class.h"

#include "orva/gtk/paned-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void HPanedClass::class_init(GtkHPanedClass* klass) {
  PanedClass::class_init(reinterpret_cast<GtkPanedClass*>(klass));
}

Orva::Object* HPanedClass::get_wrapper(GObject* obj) {
  return make<HPaned>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkHPaned",
                                                      &HPanedClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
