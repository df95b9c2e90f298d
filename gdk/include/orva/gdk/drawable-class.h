#ifndef ORVA_GDK_DRAWABLE_CLASS_H
#define ORVA_GDK_DRAWABLE_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gdk/drawable.h>

namespace Orva {
namespace Gdk {
namespace Private {

class DrawableClass : public Orva::Private::ClassRecord<DrawableClass, GdkDrawableClass> {
 public:
  typedef Drawable Proxy;
  typedef GdkDrawable Instance;
  static constexpr const char* type_name = "Orva_Gdk_Drawable";
  static GType parent_type() { return gdk_drawable_get_type(); }
  // Points the 14 drawing and query functions at the proxy.
  static void class_init(GdkDrawableClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
  // class_init, and draw_drawable_with_src (which GDK's windows and pixmaps
  // set) pointed at the proxy too.
  static void class_init_drawable_object(GdkDrawableClass* klass);
};

// The record of a drawable type whose class GDK makes itself (windows,
// pixmaps): one class_init for all of them, and the original class peeked,
// not referenced.
template <typename Record, typename Klass>
class DrawableObjectRecord : public Orva::Private::ClassRecord<Record, Klass> {
 public:
  static constexpr Orva::Private::OriginalLookup lookup = Orva::Private::OriginalLookup::peek;
  static void class_init(Klass* klass) {
    DrawableClass::class_init_drawable_object(reinterpret_cast<GdkDrawableClass*>(klass));
  }
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_DRAWABLE_CLASS_H
