/*
 * Registers the function that wraps a GtkVBox instance as a VBox, under the toolkit's type name;
 * class setup adds nothing to what BoxClass does.
 */
#include "orva/gtk/vbox-class.h"

#include "orva/gtk/box-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void VBoxClass::class_init(GtkVBoxClass* klass) {
  BoxClass::class_init(reinterpret_cast<GtkBoxClass*>(klass));
}

Orva::Object* VBoxClass::get_wrapper(GObject* obj) {
  return make<VBox>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkVBox",
                                                      &VBoxClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
