/*
 * Registers the factory that wraps a GdkPixmap, choosing Bitmap for a depth of 1 and Pixmap for
 * other depths.
 */
#include "orva/gdk/pixmap-class.h"

#include "orva/gdk/bitmap.h"

namespace Orva {
namespace Gdk {
namespace Private {

Orva::Object* PixmapClass::get_wrapper(GObject* obj) {
  if (reinterpret_cast<GdkPixmapObject*>(obj)->depth == 1) return make<Bitmap>(obj);
  return make<Pixmap>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gdk, "GdkPixmap",
                                                      &PixmapClass::get_wrapper);

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva
