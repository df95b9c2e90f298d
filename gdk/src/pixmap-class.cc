#include "orva/gdk/pixmap-class.h"

#include "draw-source.h"
#include "orva/gdk/bitmap.h"
#include "orva/gdk/drawable-class.h"

namespace Orva {
namespace Gdk {
namespace Private {

void PixmapClass::class_init(GdkPixmapObjectClass* klass) {
  GdkDrawableClass* drawable_class = reinterpret_cast<GdkDrawableClass*>(klass);
  DrawableClass::class_init(drawable_class);
  redirect_draw_drawable_with_src(drawable_class);
}

Orva::Object* PixmapClass::get_wrapper(GObject* obj) {
  if (reinterpret_cast<GdkPixmapObject*>(obj)->depth == 1) {
    return make<Bitmap, GdkPixmapObject, GdkPixmapObjectClass>(obj);
  }
  return make<Pixmap, GdkPixmapObject, GdkPixmapObjectClass>(obj);
}

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva
