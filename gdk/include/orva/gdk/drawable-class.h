#ifndef ORVA_GDK_DRAWABLE_CLASS_H
#define ORVA_GDK_DRAWABLE_CLASS_H

#include <orva/gdk/class-record.h>
#include <orva/gdk/drawable.h>

namespace Orva {
namespace Gdk {
namespace Private {

class DrawableClass : public ClassRecord<DrawableClass, GdkDrawableClass> {
 public:
  static constexpr const char* type_name = "Orva_Gdk_Drawable";
  static constexpr OriginalLookup lookup = OriginalLookup::reference;
  static GType gdk_type() { return gdk_drawable_get_type(); }
  // Points the 14 drawing and query functions at the proxy.
  static void class_init(GdkDrawableClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_DRAWABLE_CLASS_H
