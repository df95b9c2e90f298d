/*
 * Builds rectangles from Pango's and combines them in place through GDK.
 */
#include "orva/gdk/rectangle.h"

#include <orva/pango/rectangle.h>

namespace Orva {
namespace Gdk {

Rectangle::Rectangle(const Pango::Rectangle& rectangle)
    : rect_{rectangle.x, rectangle.y, rectangle.width, rectangle.height} {}

bool Rectangle::intersects(const Rectangle& other) const {
  // Takes the overlap, so neither rectangle changes.
  GdkRectangle scratch;
  return gdk_rectangle_intersect(&rect_, &other.rect_, &scratch);
}

// Without an overlap this returns false and leaves width and height at 0.
bool Rectangle::intersection_with(const Rectangle& other) {
  return gdk_rectangle_intersect(&rect_, &other.rect_, &rect_);
}

// Covers gaps too: (0, 0, 10, 10) with (20, 20, 5, 5) gives (0, 0, 25, 25).
void Rectangle::union_with(const Rectangle& other) {
  gdk_rectangle_union(&rect_, &other.rect_, &rect_);
}

}  // namespace Gdk
}  // namespace Orva
