#include "orva/gdk/pixmap.h"

#include "private-util.h"

namespace Orva {
namespace Gdk {

namespace {

const char kConstructor[] = "Orva::Gdk::Pixmap::Pixmap (int, int, int)";

// An X error ends the program through GDK's default handler, and the server
// refuses a pixmap of a depth it has no format for, of a size it cannot take
// or cannot allocate. Creation therefore runs under an error trap; a refused
// pixmap is released under the trap as well, since freeing it fails too.
GdkPixmap* create_checked(int width, int height, int depth, int* x_error) {
  gdk_error_trap_push();
  GdkPixmap* pixmap = gdk_pixmap_new(nullptr, width, height, depth);
  gdk_flush();
  *x_error = gdk_error_trap_pop();
  if (*x_error && pixmap) {
    gdk_error_trap_push();
    g_object_unref(pixmap);
    gdk_flush();
    gdk_error_trap_pop();
    pixmap = nullptr;
  }
  return pixmap;
}

}  // namespace

Pixmap::Pixmap(int width, int height, int depth) : Drawable(nullptr, nullptr) {
  if (!(depth >= 1)) {
    Orva::Private::log_assertion_failed(Private::log_domain, "pixmap", 18, kConstructor,
                                        "depth >= 1");
    return;
  }
  // GDK itself only rejects a zero size; a negative one reaches the server.
  if (!(width > 0 && height > 0)) {
    Orva::Private::log_assertion_failed(Private::log_domain, "pixmap", __LINE__, kConstructor,
                                        "width > 0 && height > 0");
    return;
  }
  if (!gdk_display_get_default()) {
    Orva::Private::log_assertion_failed(Private::log_domain, "pixmap", __LINE__, kConstructor,
                                        "gdk_display_get_default () != NULL");
    return;
  }
  int x_error = 0;
  GdkPixmap* pixmap = create_checked(width, height, depth, &x_error);
  if (!pixmap) {
    g_log(Private::log_domain, G_LOG_LEVEL_CRITICAL,
          "%s: the X server refused a %dx%d pixmap of depth %d (X error %d)", kConstructor, width,
          height, depth, x_error);
    return;
  }
  init_from_g_object(G_OBJECT(pixmap), G_OBJECT_GET_CLASS(pixmap));
}

Pixmap::Pixmap(GdkPixmapObject* pixmap, GdkPixmapObjectClass* klass)
    : Drawable(reinterpret_cast<GdkDrawable*>(pixmap), reinterpret_cast<GdkDrawableClass*>(klass)) {
}

Pixmap::~Pixmap() {}

}  // namespace Gdk
}  // namespace Orva
