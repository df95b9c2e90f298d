// Reading back what is on screen, or in a pixmap, for the style tests.
#ifndef ORVA_GTK_TESTS_STYLE_PIXELS_H
#define ORVA_GTK_TESTS_STYLE_PIXELS_H

#include <gdk/gdk.h>

namespace gtk_test {

// The colour at (x, y) of a drawable of the 24-bit true-colour screen, as
// 0xRRGGBB.
inline guint32 pixel_at(GdkDrawable* drawable, int x, int y) {
  GdkImage* image = gdk_drawable_get_image(drawable, x, y, 1, 1);
  if (!image) return 0xFFFFFFFFu;
  guint32 pixel = gdk_image_get_pixel(image, 0, 0) & 0xFFFFFF;
  g_object_unref(image);
  return pixel;
}

// A GDK colour as 0xRRGGBB on that screen.
inline guint32 rgb_of(const GdkColor& color) {
  return (guint32(color.red >> 8) << 16) | (guint32(color.green >> 8) << 8) | (color.blue >> 8);
}

inline GdkColor gdk_color_of(guint32 rgb) {
  GdkColor color = {0, guint16(((rgb >> 16) & 0xFF) * 0x101), guint16(((rgb >> 8) & 0xFF) * 0x101),
                    guint16((rgb & 0xFF) * 0x101)};
  return color;
}

// A pixmap for `window`'s screen, filled with `rgb`.
inline GdkPixmap* filled_pixmap(GdkWindow* window, int width, int height, guint32 rgb) {
  GdkPixmap* pixmap = gdk_pixmap_new(window, width, height, -1);
  GdkGC* gc = gdk_gc_new(pixmap);
  GdkColor color = gdk_color_of(rgb);
  gdk_gc_set_rgb_fg_color(gc, &color);
  gdk_draw_rectangle(pixmap, gc, TRUE, 0, 0, width, height);
  g_object_unref(gc);
  return pixmap;
}

}  // namespace gtk_test

#endif  // ORVA_GTK_TESTS_STYLE_PIXELS_H
