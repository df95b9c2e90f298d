/*
 * Ties the toolkit type GtkScale to its C++ wrapper: class setup is left to RangeClass, and the
 * factory registration wraps an existing GObject as a ConcreteScale.
 */
#include "orva/gtk/scale-class.h"

#include "orva/gtk/range-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void ScaleClass::class_init(GtkScaleClass* klass) {
  RangeClass::class_init(reinterpret_cast<GtkRangeClass*>(klass));
}

Orva::Object* ScaleClass::get_wrapper(GObject* obj) {
  return make<ConcreteScale>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkScale",
                                                      &ScaleClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
