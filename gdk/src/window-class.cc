/*
 * Registers a factory under the GObject type name "GdkWindow", so that get_wrapper builds the
 * Window proxy for such an object.
 */
#include "orva/gdk/window-class.h"

namespace Orva {
namespace Gdk {
namespace Private {

Orva::Object* WindowClass::get_wrapper(GObject* obj) {
  return make<Window>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gdk, "GdkWindow",
                                                      &WindowClass::get_wrapper);

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva
