#ifndef ORVA_GDK_PIXMAP_CLASS_H
#define ORVA_GDK_PIXMAP_CLASS_H

#include <orva/gdk/class-record.h>
#include <orva/gdk/pixmap.h>

namespace Orva {
namespace Gdk {
namespace Private {

class PixmapClass : public ClassRecord<PixmapClass, GdkPixmapObjectClass> {
 public:
  static constexpr const char* type_name = "Orva_Gdk_Pixmap";
  static constexpr OriginalLookup lookup = OriginalLookup::peek;
  static GType gdk_type() { return gdk_pixmap_get_type(); }
  // The drawable's functions, and draw_drawable_with_src, point at the proxy.
  static void class_init(GdkPixmapObjectClass* klass);
  // A Bitmap for a pixmap of depth 1, else a Pixmap.
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_PIXMAP_CLASS_H
