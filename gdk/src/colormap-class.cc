#include "orva/gdk/colormap-class.h"

#include <orva/base/object-class.h>

namespace Orva {
namespace Gdk {
namespace Private {

// No class function of this type is redirected.
void ColormapClass::class_init(GdkColormapClass* klass) {
  Orva::Private::ObjectClass::class_init(G_OBJECT_CLASS(klass));
}

Orva::Object* ColormapClass::get_wrapper(GObject* obj) {
  return make<Colormap>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gdk, "GdkColormap",
                                                      &ColormapClass::get_wrapper);

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva
