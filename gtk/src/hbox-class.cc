/*
 * Passes class initialisation for horizontal boxes on to the Box initialiser, and registers the
 * factory by which a GtkHBox gets its HBox wrapper.
 */
#include "orva/gtk/hbox-class.h"

#include "orva/gtk/box-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void HBoxClass::class_init(GtkHBoxClass* klass) {
  BoxClass::class_init(reinterpret_cast<GtkBoxClass*>(klass));
}

Orva::Object* HBoxClass::get_wrapper(GObject* obj) {
  return make<HBox>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkHBox",
                                                      &HBoxClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
