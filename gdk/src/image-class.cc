#include "orva/gdk/image-class.h"

#include <orva/base/object-class.h>

namespace Orva {
namespace Gdk {
namespace Private {

// No class function of this type is redirected.
void ImageClass::class_init(GdkImageClass* klass) {
  Orva::Private::ObjectClass::class_init(G_OBJECT_CLASS(klass));
}

Orva::Object* ImageClass::get_wrapper(GObject* obj) {
  return make<Image>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gdk, "GdkImage",
                                                      &ImageClass::get_wrapper);

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva
