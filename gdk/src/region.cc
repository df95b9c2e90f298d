/*
 * Wraps a GdkRegion as a value with set operations. Whichever constructor runs, region_ ends up
 * pointing at a region that this object must destroy, so the methods hand it to GDK without a null
 * check. Copies are deep, and offset and the set operations change region_ in place and leave
 * their argument alone.
 */
#include "orva/gdk/region.h"

namespace Orva {
namespace Gdk {

Region::Region() : region_(gdk_region_new()) {}

Region::Region(const std::vector<Point>& points, FillRule rule) {
  // Fewer than three points enclose nothing, and GDK's polygon scan damages
  // the heap when given fewer than two.
  if (points.size() < 3) {
    region_ = gdk_region_new();
    return;
  }
  // GDK wants one contiguous GdkPoint array, so the points are unwrapped into a temporary one that
  // is needed only during the call.
  std::vector<GdkPoint> array;
  array.reserve(points.size());
  for (const Point& p : points) array.push_back(*p.gdk_point());
  region_ = gdk_region_polygon(array.data(), static_cast<gint>(array.size()),
                               static_cast<GdkFillRule>(rule));
}

Region::Region(const Rectangle& rectangle)
    : region_(gdk_region_rectangle(rectangle.gdk_rectangle())) {}

Region::Region(const Region& other) : region_(gdk_region_copy(other.region_)) {}

// With copy false this object takes over the caller's region and destroys it later, so the caller
// must not. A null region becomes an empty one.
Region::Region(GdkRegion* region, bool copy)
    : region_(region ? (copy ? gdk_region_copy(region) : region) : gdk_region_new()) {}

Region& Region::operator=(const Region& other) {
  // Comparing handles covers self-assignment. The copy is made before the old region is destroyed.
  if (region_ != other.region_) {
    GdkRegion* copy = gdk_region_copy(other.region_);
    gdk_region_destroy(region_);
    region_ = copy;
  }
  return *this;
}

Region::~Region() {
  gdk_region_destroy(region_);
}

Rectangle Region::clipbox() const {
  Rectangle box;
  gdk_region_get_clipbox(region_, box.gdk_rectangle());
  return box;
}

bool Region::empty() const {
  return gdk_region_empty(region_);
}

bool Region::operator==(const Region& other) const {
  // The handle test only saves time when a region is compared with itself; distinct handles are
  // compared by area.
  return region_ == other.region_ || gdk_region_equal(region_, other.region_);
}

bool Region::contains(int x, int y) const {
  return gdk_region_point_in(region_, x, y);
}

GdkOverlapType Region::overlaps(const Rectangle& rectangle) const {
  return gdk_region_rect_in(region_, rectangle.gdk_rectangle());
}

void Region::offset(int dx, int dy) {
  gdk_region_offset(region_, dx, dy);
}
void Region::union_with(const Region& other) {
  gdk_region_union(region_, other.region_);
}
void Region::union_with(const Rectangle& rectangle) {
  gdk_region_union_with_rect(region_, rectangle.gdk_rectangle());
}
void Region::intersection_with(const Region& other) {
  // A region meets itself in itself; GDK's intersection of a region with
  // itself aborts on an internal assertion.
  if (other.region_ == region_) return;
  gdk_region_intersect(region_, other.region_);
}
void Region::xor_with(const Region& other) {
  gdk_region_xor(region_, other.region_);
}
void Region::subtract(const Region& other) {
  gdk_region_subtract(region_, other.region_);
}

}  // namespace Gdk
}  // namespace Orva
