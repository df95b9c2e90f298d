/*
 * Connects the toolkit type name GtkVScale to the VScale wrapper, so that an existing GObject of
 * that type can be given its C++ object.
 */
#include "orva/gtk/vscale-class.h"

#include "orva/gtk/scale-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void VScaleClass::class_init(GtkVScaleClass* klass) {
  ScaleClass::class_init(reinterpret_cast<GtkScaleClass*>(klass));
}

Orva::Object* VScaleClass::get_wrapper(GObject* obj) {
  return make<VScale>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkVScale",
                                                      &VScaleClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
