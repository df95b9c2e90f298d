/*
 * Passes GtkBox class setup on to the container level and registers the factory that makes a
 * ConcreteBox for a GtkBox.
 */
#include "orva/gtk/box-class.h"

#include "orva/gtk/container-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void BoxClass::class_init(GtkBoxClass* klass) {
  ContainerClass::class_init(reinterpret_cast<GtkContainerClass*>(klass));
}

Orva::Object* BoxClass::get_wrapper(GObject* obj) {
  return make<ConcreteBox>(obj);
}

// Being const, this is local to the file, so other class files can use the same name.
const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkBox",
                                                      &BoxClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
