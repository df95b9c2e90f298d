/*
 * Connects GtkStyle with the Style wrapper: get_wrapper is registered under that type name for the
 * gtk layer, and class setup goes on to the base ObjectClass.
 */
#include "orva/gtk/style-class.h"

#include <orva/base/object-class.h>

namespace Orva {
namespace Gtk {
namespace Private {

void StyleClass::class_init(GtkStyleClass* klass) {
  Orva::Private::ObjectClass::class_init(G_OBJECT_CLASS(klass));
}

Orva::Object* StyleClass::get_wrapper(GObject* obj) {
  return make<Style>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkStyle",
                                                      &StyleClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
