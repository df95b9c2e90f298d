// What the X server shows, read back through its own image capture, and the
// reference images the windows are compared with.
#ifndef WIDGET_TEST_DRIVER_SCREEN_H
#define WIDGET_TEST_DRIVER_SCREEN_H

#include <gdk-pixbuf/gdk-pixbuf.h>

#include <memory>

#include "x-tree.h"

namespace e2e {

struct PixbufUnref {
  void operator()(GdkPixbuf* pixbuf) const { g_object_unref(pixbuf); }
};
typedef std::unique_ptr<GdkPixbuf, PixbufUnref> Image;

// The screen's pixels under `box`.
Image capture(const x_tree::Box& box);

// The share of pixels (0 to 1) that differ by more than a little in some
// channel; 1 when the sizes differ or an image is missing.
double difference(const GdkPixbuf* a, const GdkPixbuf* b);

// How many pixels of `image` have exactly the colour 0xRRGGBB.
long pixels_of_colour(const GdkPixbuf* image, unsigned int rgb);

}  // namespace e2e

#endif  // WIDGET_TEST_DRIVER_SCREEN_H
