/*
 * Describes to the ClassRecord template the GObject type behind Image: its proxy and instance
 * types, its registered name, its parent, which is GDK's image type, and the class_init and
 * get_wrapper hooks.
 */
#ifndef ORVA_GDK_IMAGE_CLASS_H
#define ORVA_GDK_IMAGE_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gdk/image.h>

namespace Orva {
namespace Gdk {
namespace Private {

class ImageClass : public Orva::Private::ClassRecord<ImageClass, GdkImageClass> {
 public:
  typedef Image Proxy;
  typedef GdkImage Instance;
  static constexpr const char* type_name = "Orva_Gdk_Image";
  static GType parent_type() { return gdk_image_get_type(); }
  static void class_init(GdkImageClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_IMAGE_CLASS_H
