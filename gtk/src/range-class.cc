/*
 * Ties the toolkit's GtkRange to its wrapper: class setup adds nothing to the widget's, and the
 * registration pairs the type name with the function that makes a ConcreteRange.
 */
#include "orva/gtk/range-class.h"

#include "orva/gtk/widget-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void RangeClass::class_init(GtkRangeClass* klass) {
  WidgetClass::class_init(reinterpret_cast<GtkWidgetClass*>(klass));
}

Orva::Object* RangeClass::get_wrapper(GObject* obj) {
  return make<ConcreteRange>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkRange",
                                                      &RangeClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
