/*
 * Passes class initialisation for horizontal button boxes on to ButtonBoxClass, and registers the
 * factory that wraps a GtkHButtonBox.
 */
#include "orva/gtk/hbutton-box-class.h"

#include "orva/gtk/button-box-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

// The cast holds because the toolkit's class structure begins with its parent's.
void HButtonBoxClass::class_init(GtkHButtonBoxClass* klass) {
  ButtonBoxClass::class_init(reinterpret_cast<GtkButtonBoxClass*>(klass));
}

Orva::Object* HButtonBoxClass::get_wrapper(GObject* obj) {
  return make<HButtonBox>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkHButtonBox",
                                                      &HButtonBoxClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
