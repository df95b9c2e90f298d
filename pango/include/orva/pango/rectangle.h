// A rectangle in Pango units or pixels, laid out like PangoRectangle so it
// can be handed to Pango in place.
#ifndef ORVA_PANGO_RECTANGLE_H
#define ORVA_PANGO_RECTANGLE_H

#include <pango/pango.h>

#include <cstddef>

namespace Orva {
namespace Pango {

// Default construction gives zeros in all four fields. Changing the order, type or number of the
// fields breaks the in-place casts below.
struct Rectangle {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;

  Rectangle() = default;
  Rectangle(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}
  explicit Rectangle(const PangoRectangle& r) : Rectangle(r.x, r.y, r.width, r.height) {}

  // The result points at this object's own storage, so a write through it changes this rectangle,
  // and it is valid only while the rectangle lives.
  PangoRectangle* pango_rectangle() { return reinterpret_cast<PangoRectangle*>(this); }
  const PangoRectangle* pango_rectangle() const {
    return reinterpret_cast<const PangoRectangle*>(this);
  }

  bool operator==(const Rectangle& o) const {
    return x == o.x && y == o.y && width == o.width && height == o.height;
  }
  bool operator!=(const Rectangle& o) const { return !(*this == o); }
};

// Guards the casts above at compile time. Size alone would not do: swapping width and height keeps
// the size but exchanges their meaning for Pango, hence the offset checks.
static_assert(sizeof(Rectangle) == sizeof(PangoRectangle), "Rectangle must match PangoRectangle");
static_assert(offsetof(Rectangle, x) == offsetof(PangoRectangle, x), "x offset");
static_assert(offsetof(Rectangle, y) == offsetof(PangoRectangle, y), "y offset");
static_assert(offsetof(Rectangle, width) == offsetof(PangoRectangle, width), "width offset");
static_assert(offsetof(Rectangle, height) == offsetof(PangoRectangle, height), "height offset");

}  // namespace Pango
}  // namespace Orva

#endif
