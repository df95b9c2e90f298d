// A wrapped client-side image.
#ifndef ORVA_GDK_IMAGE_H
#define ORVA_GDK_IMAGE_H

#include <gdk/gdk.h>
#include <orva/base/object.h>
#include <orva/gdk/visual.h>

namespace Orva {
namespace Gdk {

namespace Private {
class ImageClass;
}

class Image : public Orva::Object {
 public:
  typedef Private::ImageClass Record;
  enum Type { NORMAL = GDK_IMAGE_NORMAL, SHARED = GDK_IMAGE_SHARED, FASTEST = GDK_IMAGE_FASTEST };

  // Floating, holding the image's only reference.
  Image(Type type, const Visual& visual, int width, int height);
  Image(GdkImage* image, GdkImageClass* klass);
  ~Image() override;

  Visual* visual() const { return Visual::view(gdk_image()->visual); }
  void set_pixel(int x, int y, unsigned int pixel);
  unsigned int pixel(int x, int y) const;

  GdkByteOrder byte_order() const { return gdk_image()->byte_order; }
  int width() const { return gdk_image()->width; }
  int height() const { return gdk_image()->height; }
  int depth() const { return gdk_image()->depth; }
  // Bits per pixel as stored in memory. GDK's `bpp` field counts bytes.
  int bits_per_pixel() const { return gdk_image()->bits_per_pixel; }
  int bytes_per_line() const { return gdk_image()->bpl; }
  void* mem() { return gdk_image()->mem; }
  const void* mem() const { return gdk_image()->mem; }

  GdkImage* gdk_image() const { return reinterpret_cast<GdkImage*>(g_object()); }
};

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_IMAGE_H
