// A point with GdkPoint's layout, so arrays of points go to GDK in place.
#ifndef ORVA_GDK_POINT_H
#define ORVA_GDK_POINT_H

#include <gdk/gdk.h>

#include <type_traits>

namespace Orva {
namespace Gdk {

class Point {
 public:
  Point() : point_{0, 0} {}
  Point(int x, int y) : point_{x, y} {}

  int x() const { return point_.x; }
  int y() const { return point_.y; }

  bool operator==(const Point& other) const { return x() == other.x() && y() == other.y(); }
  bool operator!=(const Point& other) const { return !(*this == other); }

  GdkPoint* gdk_point() { return &point_; }
  const GdkPoint* gdk_point() const { return &point_; }

  // A GDK point read in place (the first of an array handed over by GDK).
  static const Point& view(const GdkPoint* point) { return *reinterpret_cast<const Point*>(point); }

 private:
  GdkPoint point_;
};

// The GDK record is the only field and lies at offset 0.
static_assert(sizeof(Point) == sizeof(GdkPoint), "Point must keep GdkPoint's layout");
static_assert(std::is_standard_layout<Point>::value, "Point's record must lie at offset 0");

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_POINT_H
