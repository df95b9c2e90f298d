#ifndef ORVA_GDK_PIXMAP_CLASS_H
#define ORVA_GDK_PIXMAP_CLASS_H

#include <orva/gdk/drawable-class.h>
#include <orva/gdk/pixmap.h>

namespace Orva {
namespace Gdk {
namespace Private {

class PixmapClass : public DrawableObjectRecord<PixmapClass, GdkPixmapObjectClass> {
 public:
  typedef Pixmap Proxy;
  typedef GdkPixmapObject Instance;
  static constexpr const char* type_name = "Orva_Gdk_Pixmap";
  static GType parent_type() { return gdk_pixmap_get_type(); }
  // A Bitmap for a pixmap of depth 1, else a Pixmap.
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_PIXMAP_CLASS_H
