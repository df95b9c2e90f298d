/*
 * Passes class initialisation for horizontal scales on to ScaleClass, and registers under the
 * toolkit's type name the factory that makes an HScale for a GtkHScale.
 */
#include "orva/gtk/hscale-class.h"

#include "orva/gtk/scale-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void HScaleClass::class_init(GtkHScaleClass* klass) {
  ScaleClass::class_init(reinterpret_cast<GtkScaleClass*>(klass));
}

Orva::Object* HScaleClass::get_wrapper(GObject* obj) {
  return make<HScale>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkHScale",
                                                      &HScaleClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
