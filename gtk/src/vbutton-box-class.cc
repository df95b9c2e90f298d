/*
 * Makes GtkVButtonBox known to the gtk layer's factory, so that an existing instance can be
 * wrapped as a VButtonBox; class setup is handed to ButtonBoxClass as it is.
 */
#include "orva/gtk/vbutton-box-class.h"

#include "orva/gtk/button-box-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void VButtonBoxClass::class_init(GtkVButtonBoxClass* klass) {
  ButtonBoxClass::class_init(reinterpret_cast<GtkButtonBoxClass*>(klass));
}

Orva::Object* VButtonBoxClass::get_wrapper(GObject* obj) {
  return make<VButtonBox>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkVButtonBox",
                                                      &VButtonBoxClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
