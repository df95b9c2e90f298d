// A line segment with GdkSegment's layout, so arrays go to GDK in place.
#ifndef ORVA_GDK_SEGMENT_H
#define ORVA_GDK_SEGMENT_H

#include <gdk/gdk.h>
#include <orva/gdk/point.h>

#include <type_traits>

namespace Orva {
namespace Gdk {

class Segment {
 public:
  Segment() : segment_{0, 0, 0, 0} {}
  Segment(int x1, int y1, int x2, int y2) : segment_{x1, y1, x2, y2} {}
  // Copies the coordinates, so later changes to either point do not reach the segment.
  Segment(const Point& start, const Point& end)
      : segment_{start.x(), start.y(), end.x(), end.y()} {}

  void set_start(int x, int y) {
    segment_.x1 = x;
    segment_.y1 = y;
  }
  // Moves one end only; the other keeps its coordinates.
  void set_start(const Point& p) { set_start(p.x(), p.y()); }
  void set_end(int x, int y) {
    segment_.x2 = x;
    segment_.y2 = y;
  }
  void set_end(const Point& p) { set_end(p.x(), p.y()); }
  void set(int x1, int y1, int x2, int y2) { segment_ = {x1, y1, x2, y2}; }
  void set(const Point& start, const Point& end) { set(start.x(), start.y(), end.x(), end.y()); }

  int x1() const { return segment_.x1; }
  int y1() const { return segment_.y1; }
  int x2() const { return segment_.x2; }
  int y2() const { return segment_.y2; }

  // Direction counts: (0,0) to (5,5) differs from (5,5) to (0,0), though both cover the same line.
  bool operator==(const Segment& o) const {
    return x1() == o.x1() && y1() == o.y1() && x2() == o.x2() && y2() == o.y2();
  }
  bool operator!=(const Segment& o) const { return !(*this == o); }

  // Points into this object. For the first element of a contiguous array it also serves as the
  // start of a GdkSegment array, since both types have the same size.
  GdkSegment* gdk_segment() { return &segment_; }
  const GdkSegment* gdk_segment() const { return &segment_; }

 private:
  // Must stay the only field: another would change the size and the stride of arrays passed to
  // GDK.
  GdkSegment segment_;
};

// The GDK record is the only field and lies at offset 0.
static_assert(sizeof(Segment) == sizeof(GdkSegment), "Segment must keep GdkSegment's layout");
static_assert(std::is_standard_layout<Segment>::value, "Segment's record must lie at offset 0");

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_SEGMENT_H
