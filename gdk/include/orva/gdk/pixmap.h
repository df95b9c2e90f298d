// An off-screen drawable.
#ifndef ORVA_GDK_PIXMAP_H
#define ORVA_GDK_PIXMAP_H

#include <gdk/gdk.h>
#include <orva/gdk/drawable.h>

namespace Orva {
namespace Gdk {

namespace Private {
class PixmapClass;
}

class Pixmap : public Drawable {
 public:
  typedef Private::PixmapClass Record;
  // A new pixmap for the default screen; floating, holding its only
  // reference. A depth below 1, a depth the display cannot make or a size
  // that is not positive is reported and leaves the proxy unattached.
  Pixmap(int width, int height, int depth);
  Pixmap(GdkPixmapObject* pixmap, GdkPixmapObjectClass* klass);
  ~Pixmap() override;

  GdkPixmap* gdk_pixmap() const { return reinterpret_cast<GdkPixmap*>(g_object()); }
};

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_PIXMAP_H
