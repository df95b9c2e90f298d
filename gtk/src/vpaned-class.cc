/*
 * Supplies the factory entry that turns a GtkVPaned instance into a VPaned wrapper, and forwards
 * class setup to PanedClass with no steps of its own.
 */
#include "orva/gtk/vpaned-class.h"

#include "orva/gtk/paned-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void VPanedClass::class_init(GtkVPanedClass* klass) {
  PanedClass::class_init(reinterpret_cast<GtkPanedClass*>(klass));
}

Orva::Object* VPanedClass::get_wrapper(GObject* obj) {
  return make<VPaned>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkVPaned",
                                                      &VPanedClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
