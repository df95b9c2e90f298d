// Test support shared by every test program (orva_add_gtest puts this folder
// on the include path).
#ifndef TESTING_NEW_GDK_WINDOW_H
#define TESTING_NEW_GDK_WINDOW_H

#include <gdk/gdk.h>

namespace testing_support {

// A new, unmapped window of the toolkit's drawing layer, made by GDK itself
// rather than by the proxies under test, on the default screen. The caller
// destroys it with gdk_window_destroy().
inline GdkWindow* new_gdk_window(int width, int height, GdkWindowType type = GDK_WINDOW_TOPLEVEL) {
  GdkWindowAttr attr = {};
  attr.width = width;
  attr.height = height;
  attr.wclass = GDK_INPUT_OUTPUT;
  attr.window_type = type;
  return gdk_window_new(nullptr, &attr, 0);
}

}  // namespace testing_support

#endif
