// A pixmap of depth 1.
#ifndef ORVA_GDK_BITMAP_H
#define ORVA_GDK_BITMAP_H

#include <orva/gdk/pixmap.h>

namespace Orva {
namespace Gdk {

class Bitmap : public Pixmap {
 public:
  Bitmap(GdkPixmapObject* pixmap, GdkPixmapObjectClass* klass);
  ~Bitmap() override;

  GdkBitmap* gdk_bitmap() const { return reinterpret_cast<GdkBitmap*>(g_object()); }
};

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_BITMAP_H
