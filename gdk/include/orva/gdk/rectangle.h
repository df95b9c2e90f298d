// A rectangle with GdkRectangle's layout.
#ifndef ORVA_GDK_RECTANGLE_H
#define ORVA_GDK_RECTANGLE_H

#include <gdk/gdk.h>
#include <orva/gdk/point.h>

#include <type_traits>

namespace Orva {
namespace Pango {
struct Rectangle;
}

namespace Gdk {

class Rectangle {
 public:
  Rectangle() : rect_{0, 0, 0, 0} {}
  Rectangle(int x, int y, int width, int height) : rect_{x, y, width, height} {}
  // x, y, width and height of a Pango rectangle.
  explicit Rectangle(const Pango::Rectangle& rectangle);

  void set(int x, int y, int width, int height) { rect_ = {x, y, width, height}; }
  void set_position(int x, int y) {
    rect_.x = x;
    rect_.y = y;
  }
  void set_position(const Point& p) { set_position(p.x(), p.y()); }
  void set_size(int width, int height) {
    rect_.width = width;
    rect_.height = height;
  }
  void translate(int dx, int dy) {
    rect_.x += dx;
    rect_.y += dy;
  }

  // True when the two overlap; neither changes.
  bool intersects(const Rectangle& other) const;
  // This rectangle becomes the overlap (GDK's empty result when there is
  // none); true when they overlap.
  bool intersection_with(const Rectangle& other);
  void union_with(const Rectangle& other);

  int x() const { return rect_.x; }
  int y() const { return rect_.y; }
  int width() const { return rect_.width; }
  int height() const { return rect_.height; }

  bool operator==(const Rectangle& o) const {
    return x() == o.x() && y() == o.y() && width() == o.width() && height() == o.height();
  }
  bool operator!=(const Rectangle& o) const { return !(*this == o); }

  GdkRectangle* gdk_rectangle() { return &rect_; }
  const GdkRectangle* gdk_rectangle() const { return &rect_; }
  // A GDK rectangle read in place (signal arguments, expose areas).
  static const Rectangle& view(const GdkRectangle* rectangle) {
    return *reinterpret_cast<const Rectangle*>(rectangle);
  }

 private:
  GdkRectangle rect_;
};

// The GDK record is the only field and lies at offset 0, so every field is
// where GDK puts it.
static_assert(sizeof(Rectangle) == sizeof(GdkRectangle),
              "Rectangle must keep GdkRectangle's layout");
static_assert(std::is_standard_layout<Rectangle>::value, "Rectangle's record must lie at offset 0");

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_RECTANGLE_H
