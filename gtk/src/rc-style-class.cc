/*
 * Ties GtkRcStyle to its wrapper: setup goes straight to the object base, as a resource style is
 * no widget, and the factory makes a plain RcStyle.
 */
#include "orva/gtk/rc-style-class.h"

#include <orva/base/object-class.h>

namespace Orva {
namespace Gtk {
namespace Private {

void RcStyleClass::class_init(GtkRcStyleClass* klass) {
  Orva::Private::ObjectClass::class_init(G_OBJECT_CLASS(klass));
}

Orva::Object* RcStyleClass::get_wrapper(GObject* obj) {
  return make<RcStyle>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkRcStyle",
                                                      &RcStyleClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
