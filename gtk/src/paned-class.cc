/*
 * Ties the toolkit's GtkPaned to its wrapper: class setup adds nothing to the container's, and the
 * registration pairs the type name with the function that makes a ConcretePaned.
 */
#include "orva/gtk/paned-class.h"

#include "orva/gtk/container-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void PanedClass::class_init(GtkPanedClass* klass) {
  ContainerClass::class_init(reinterpret_cast<GtkContainerClass*>(klass));
}

Orva::Object* PanedClass::get_wrapper(GObject* obj) {
  return make<ConcretePaned>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkPaned",
                                                      &PanedClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
