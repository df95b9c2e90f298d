/*
 * Lets the layer's factory wrap a GtkTable instance as a Table, through a registration made during
 * static initialisation; class setup is passed on to ContainerClass unchanged.
 */
#include "orva/gtk/table-class.h"

#include "orva/gtk/container-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void TableClass::class_init(GtkTableClass* klass) {
  ContainerClass::class_init(reinterpret_cast<GtkContainerClass*>(klass));
}

Orva::Object* TableClass::get_wrapper(GObject* obj) {
  return make<Table>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkTable",
                                                      &TableClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
