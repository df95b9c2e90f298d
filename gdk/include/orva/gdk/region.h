// An owning handle on a GDK region; copies never share one.
#ifndef ORVA_GDK_REGION_H
#define ORVA_GDK_REGION_H

#include <gdk/gdk.h>
#include <orva/gdk/point.h>
#include <orva/gdk/rectangle.h>

#include <vector>

namespace Orva {
namespace Gdk {

class Region {
 public:
  enum FillRule { EVEN_ODD_RULE = GDK_EVEN_ODD_RULE, WINDING_RULE = GDK_WINDING_RULE };

  Region();
  Region(const std::vector<Point>& points, FillRule rule);
  explicit Region(const Rectangle& rectangle);
  Region(const Region& other);
  // With `copy` false the region takes over `region` itself.
  Region(GdkRegion* region, bool copy);
  Region& operator=(const Region& other);
  ~Region();

  Rectangle clipbox() const;
  bool empty() const;
  bool operator==(const Region& other) const;
  bool operator!=(const Region& other) const { return !(*this == other); }
  bool contains(int x, int y) const;
  bool contains(const Point& p) const { return contains(p.x(), p.y()); }
  GdkOverlapType overlaps(const Rectangle& rectangle) const;

  void offset(int dx, int dy);
  void union_with(const Region& other);
  void union_with(const Rectangle& rectangle);
  void intersection_with(const Region& other);
  void xor_with(const Region& other);
  void subtract(const Region& other);

  GdkRegion* gdk_region() const { return region_; }

 private:
  GdkRegion* region_;
};

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_REGION_H
