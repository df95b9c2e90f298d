/*
 * Hands GtkButtonBox class setup to the box level, which continues to the container level, and
 * registers the factory that makes a ConcreteButtonBox.
 */
#include "orva/gtk/button-box-class.h"

#include "orva/gtk/box-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void ButtonBoxClass::class_init(GtkButtonBoxClass* klass) {
  BoxClass::class_init(reinterpret_cast<GtkBoxClass*>(klass));
}

Orva::Object* ButtonBoxClass::get_wrapper(GObject* obj) {
  return make<ConcreteButtonBox>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkButtonBox",
                                                      &ButtonBoxClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
