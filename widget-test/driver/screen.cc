/*
 * Copies a box of the root window into a pixbuf and measures pixbufs pixel by pixel, against each
 * other or against one exact colour. Both measures step by rowstride and channel count, so row
 * padding and an alpha channel don't shift the comparison; alpha itself is ignored.
 */
#include "screen.h"

#include <gdk/gdk.h>

#include <cstdlib>

namespace e2e {

Image capture(const x_tree::Box& box) {
  // Waits until the server has handled the requests already queued on this connection, so their
  // drawing precedes the capture.
  gdk_display_sync(gdk_display_get_default());
  return Image(gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr, box.x,
                                            box.y, 0, 0, box.width, box.height));
}

double difference(const GdkPixbuf* a, const GdkPixbuf* b) {
  if (!a || !b) return 1.0;
  const int width = gdk_pixbuf_get_width(a), height = gdk_pixbuf_get_height(a);
  if (width != gdk_pixbuf_get_width(b) || height != gdk_pixbuf_get_height(b)) return 1.0;
  // Two empty images count as equal; this also avoids dividing by zero below.
  if (!width || !height) return 0.0;
  // Anti-aliased edges may move a little between runs; a changed text or
  // colour moves much more.
  const int tolerance = 48;
  long differing = 0;
  for (int y = 0; y < height; ++y) {
    const guchar* row_a = gdk_pixbuf_get_pixels(a) + y * gdk_pixbuf_get_rowstride(a);
    const guchar* row_b = gdk_pixbuf_get_pixels(b) + y * gdk_pixbuf_get_rowstride(b);
    for (int x = 0; x < width; ++x) {
      const guchar* pa = row_a + x * gdk_pixbuf_get_n_channels(a);
      const guchar* pb = row_b + x * gdk_pixbuf_get_n_channels(b);
      for (int c = 0; c < 3; ++c) {
        // One channel is enough to count the pixel, once: 100 against 148 passes, 100 against 149
        // counts.
        if (std::abs(pa[c] - pb[c]) > tolerance) {
          ++differing;
          break;
        }
      }
    }
  }
  return static_cast<double>(differing) / (static_cast<double>(width) * height);
}

long pixels_of_colour(const GdkPixbuf* image, unsigned int rgb) {
  if (!image) return 0;
  long count = 0;
  for (int y = 0; y < gdk_pixbuf_get_height(image); ++y) {
    const guchar* row = gdk_pixbuf_get_pixels(image) + y * gdk_pixbuf_get_rowstride(image);
    for (int x = 0; x < gdk_pixbuf_get_width(image); ++x) {
      const guchar* p = row + x * gdk_pixbuf_get_n_channels(image);
      // Red 255, green 128, blue 0 packs to 0xFF8000.
      if (static_cast<unsigned int>((p[0] << 16) | (p[1] << 8) | p[2]) == rgb) ++count;
    }
  }
  return count;
}

}  // namespace e2e
