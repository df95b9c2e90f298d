/*
 * Passes container class setup on to the widget level and supplies ConcreteContainer as the
 * wrapper for a GtkContainer.
 */
#include "orva/gtk/container-class.h"

#include "orva/gtk/widget-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void ContainerClass::class_init(GtkContainerClass* klass) {
  WidgetClass::class_init(reinterpret_cast<GtkWidgetClass*>(klass));
}

Orva::Object* ContainerClass::get_wrapper(GObject* obj) {
  return make<ConcreteContainer, GtkContainer, GtkContainerClass>(obj);
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
