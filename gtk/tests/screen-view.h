// What the user sees of a window, read back from the X server as another
// client would: the title and geometry through xdotool, the colour of screen
// pixels through the root window.
#ifndef ORVA_GTK_TESTS_SCREEN_VIEW_H
#define ORVA_GTK_TESTS_SCREEN_VIEW_H

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gdk/gdkx.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

namespace gtk_test {

// The standard output of xdotool, without the final newline; empty when it
// failed.
inline std::string xdotool_output(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::vector<std::string> copy = arguments;
  for (std::string& argument : copy) argv.push_back(&argument[0]);
  argv.push_back(nullptr);
  gchar* out = nullptr;
  gint status = -1;
  gdk_flush();
  gboolean ran = g_spawn_sync(nullptr, argv.data(), nullptr,
                              GSpawnFlags(G_SPAWN_SEARCH_PATH | G_SPAWN_STDERR_TO_DEV_NULL),
                              nullptr, nullptr, &out, nullptr, &status, nullptr);
  std::string text = ran && status == 0 && out ? out : "";
  g_free(out);
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

inline std::string xid_of(GtkWidget* toplevel) {
  return std::to_string(GDK_WINDOW_XID(toplevel->window));
}

// The title the X server holds for the window.
inline std::string x_window_name(GtkWidget* toplevel) {
  return xdotool_output({"xdotool", "getwindowname", xid_of(toplevel)});
}

struct WindowGeometry {
  int x = -1, y = -1, width = -1, height = -1;
  bool operator==(const WindowGeometry& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
};

inline std::ostream& operator<<(std::ostream& out, const WindowGeometry& g) {
  return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

// The window's place on the screen and its size, as the X server has them.
inline WindowGeometry x_geometry(GtkWidget* toplevel) {
  WindowGeometry g;
  std::string text = xdotool_output({"xdotool", "getwindowgeometry", xid_of(toplevel)});
  std::size_t position = text.find("Position:");
  std::size_t geometry = text.find("Geometry:");
  if (position == std::string::npos || geometry == std::string::npos) return g;
  std::sscanf(text.c_str() + position, "Position: %d,%d", &g.x, &g.y);
  std::sscanf(text.c_str() + geometry, "Geometry: %dx%d", &g.width, &g.height);
  return g;
}

// The colour on the screen at (x, y) of `widget`'s allocation, as 0xRRGGBB.
inline unsigned int screen_pixel(GtkWidget* widget, int x, int y) {
  int screen_x = 0, screen_y = 0;
  gdk_window_get_origin(widget->window, &screen_x, &screen_y);
  screen_x += widget->allocation.x + x;
  screen_y += widget->allocation.y + y;
  gdk_display_sync(gdk_display_get_default());
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr,
                                                   screen_x, screen_y, 0, 0, 1, 1);
  if (!pixbuf) return 0xffffffffu;
  const guchar* p = gdk_pixbuf_get_pixels(pixbuf);
  unsigned int rgb = (p[0] << 16) | (p[1] << 8) | p[2];
  g_object_unref(pixbuf);
  return rgb;
}

// How many pixels of the row `y` of `widget`'s allocation, from x = 0 to
// its width, have the colour `rgb`.
inline int pixels_of_colour_in_row(GtkWidget* widget, int y, unsigned int rgb) {
  int screen_x = 0, screen_y = 0;
  gdk_window_get_origin(widget->window, &screen_x, &screen_y);
  screen_x += widget->allocation.x;
  screen_y += widget->allocation.y + y;
  int width = widget->allocation.width;
  gdk_display_sync(gdk_display_get_default());
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr,
                                                   screen_x, screen_y, 0, 0, width, 1);
  if (!pixbuf) return -1;
  const guchar* p = gdk_pixbuf_get_pixels(pixbuf);
  int channels = gdk_pixbuf_get_n_channels(pixbuf);
  int count = 0;
  for (int i = 0; i < width; ++i, p += channels) {
    if (static_cast<unsigned int>((p[0] << 16) | (p[1] << 8) | p[2]) == rgb) ++count;
  }
  g_object_unref(pixbuf);
  return count;
}

// Waits until everything queued for drawing is on the screen.
inline void settle() {
  for (int round = 0; round < 3; ++round) {
    while (g_main_context_iteration(nullptr, FALSE)) {
    }
    gdk_window_process_all_updates();
    gdk_display_sync(gdk_display_get_default());
  }
}

// Where `widget` has drawn something: the box around the pixels of its
// allocation (of `rows` rows from `first_row`, all by default) that differ
// from the one at the top left corner of that band, and how many there are.
struct Ink {
  int left = -1, top = -1, right = -1, bottom = -1;
  int count = 0;
  int width() const { return count ? right - left + 1 : 0; }
  int height() const { return count ? bottom - top + 1 : 0; }
};

inline Ink ink_of(GtkWidget* widget, int first_row = 0, int rows = -1) {
  Ink ink;
  int screen_x = 0, screen_y = 0;
  gdk_window_get_origin(widget->window, &screen_x, &screen_y);
  screen_x += widget->allocation.x;
  screen_y += widget->allocation.y + first_row;
  int width = widget->allocation.width;
  int height = rows < 0 ? widget->allocation.height - first_row : rows;
  gdk_display_sync(gdk_display_get_default());
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_drawable(nullptr, gdk_get_default_root_window(), nullptr,
                                                   screen_x, screen_y, 0, 0, width, height);
  if (!pixbuf) return ink;
  const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  int channels = gdk_pixbuf_get_n_channels(pixbuf), stride = gdk_pixbuf_get_rowstride(pixbuf);
  auto rgb = [&](int x, int y) {
    const guchar* p = pixels + y * stride + x * channels;
    return (p[0] << 16) | (p[1] << 8) | p[2];
  };
  const int background = rgb(0, 0);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (rgb(x, y) == background) continue;
      if (!ink.count++) {
        ink.left = ink.right = x;
        ink.top = ink.bottom = first_row + y;
      }
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
      ink.top = std::min(ink.top, first_row + y);
      ink.bottom = std::max(ink.bottom, first_row + y);
    }
  }
  g_object_unref(pixbuf);
  return ink;
}

}  // namespace gtk_test

#endif  // ORVA_GTK_TESTS_SCREEN_VIEW_H
