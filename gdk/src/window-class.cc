#include "orva/gdk/window-class.h"

#include "draw-source.h"
#include "orva/gdk/drawable-class.h"

namespace Orva {
namespace Gdk {
namespace Private {

void WindowClass::class_init(GdkWindowObjectClass* klass) {
  GdkDrawableClass* drawable_class = reinterpret_cast<GdkDrawableClass*>(klass);
  DrawableClass::class_init(drawable_class);
  redirect_draw_drawable_with_src(drawable_class);
}

Orva::Object* WindowClass::get_wrapper(GObject* obj) {
  return make<Window, GdkWindowObject, GdkWindowObjectClass>(obj);
}

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva
