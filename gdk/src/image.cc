#include "orva/gdk/image.h"

#include "private-util.h"

namespace Orva {
namespace Gdk {

Image::Image(Type type, const Visual& visual, int width, int height) : Object(nullptr, nullptr) {
  // GDK crashes on a negative size; the proxy then stays unattached, like a
  // pixmap of a bad depth.
  if (width < 0 || height < 0) {
    Orva::Private::log_assertion_failed(
        Private::log_domain, "image", __LINE__,
        "Orva::Gdk::Image::Image (Orva::Gdk::Image::Type, const Orva::Gdk::Visual &, int, int)",
        "width >= 0 && height >= 0");
    return;
  }
  GdkImage* image = gdk_image_new(static_cast<GdkImageType>(type),
                                  const_cast<GdkVisual*>(visual.gdk_visual()), width, height);
  if (image) init_from_g_object(G_OBJECT(image), G_OBJECT_GET_CLASS(image));
}

Image::Image(GdkImage* image, GdkImageClass* klass)
    : Object(G_OBJECT(image), G_OBJECT_CLASS(klass)) {}

Image::~Image() {}

void Image::set_pixel(int x, int y, unsigned int pixel) {
  gdk_image_put_pixel(gdk_image(), x, y, pixel);
}

unsigned int Image::pixel(int x, int y) const {
  return gdk_image_get_pixel(gdk_image(), x, y);
}

}  // namespace Gdk
}  // namespace Orva
