/*
 * Checks the value types of the drawing layer: rectangles, points, segments, size hints and
 * regions. The small types share their memory layout with GDK's structs, so the tests read the
 * same bytes through both sides. A region instead owns a GDK handle, so its tests follow who frees
 * it on copy, assignment and takeover. The size hints also travel to the X server and back, which
 * needs the display opened by the included header before the tests run.
 */
#include <orva/gdk/geometry.h>
#include <orva/gdk/point.h>
#include <orva/gdk/rectangle.h>
#include <orva/gdk/region.h>
#include <orva/gdk/segment.h>
#include <orva/pango/rectangle.h>

#include "gdk_test_display.h"
#include "new-gdk-window.h"

// After GoogleTest: the X headers' macros (None, Bool) clash with it.
#include <X11/Xutil.h>
#include <gdk/gdkx.h>

namespace Gdk = Orva::Gdk;

namespace {

TEST(RectangleTest, IntersectsLeavesBothUnchangedAndIntersectionWithShrinks) {
  Gdk::Rectangle a(0, 0, 10, 10);
  const Gdk::Rectangle b(5, 5, 10, 10);
  EXPECT_TRUE(a.intersects(b));
  EXPECT_EQ(a, Gdk::Rectangle(0, 0, 10, 10));
  // Unlike intersects(), this overwrites the object with the overlap: both squares share 5 up to
  // 10 on each axis, leaving 5 by 5 at (5, 5).
  EXPECT_TRUE(a.intersection_with(b));
  EXPECT_EQ(a, Gdk::Rectangle(5, 5, 5, 5));
  EXPECT_EQ(b, Gdk::Rectangle(5, 5, 10, 10));

  Gdk::Rectangle far(100, 100, 1, 1);
  EXPECT_FALSE(far.intersects(b));
  // A false result still changes the object: its size becomes zero, so the old rectangle is lost.
  EXPECT_FALSE(far.intersection_with(b));
  EXPECT_EQ(far.width(), 0);
  EXPECT_EQ(far.height(), 0);
}

TEST(RectangleTest, UnionTranslateAndSetters) {
  Gdk::Rectangle r(1, 2, 3, 4);
  r.translate(10, 20);
  EXPECT_EQ(r, Gdk::Rectangle(11, 22, 3, 4));

  Gdk::Rectangle u(0, 0, 2, 2);
  u.union_with(Gdk::Rectangle(5, 6, 1, 1));
  // The result is the smallest rectangle around both: it reaches 5 + 1 = 6 across and 6 + 1 = 7
  // down, and includes area that neither had.
  EXPECT_EQ(u, Gdk::Rectangle(0, 0, 6, 7));

  Gdk::Rectangle s;
  s.set_position(Gdk::Point(7, 8));
  s.set_size(9, 10);
  EXPECT_EQ(s, Gdk::Rectangle(7, 8, 9, 10));
  s.set(1, 1, 1, 1);
  EXPECT_NE(s, Gdk::Rectangle(1, 1, 1, 2));

  EXPECT_EQ(Gdk::Rectangle(Orva::Pango::Rectangle(3, 4, 5, 6)), Gdk::Rectangle(3, 4, 5, 6));
}

TEST(RecordLayoutTest, GdkReadsTheRecordsInPlace) {
  GdkRectangle raw = {1, 2, 3, 4};
  EXPECT_EQ(Gdk::Rectangle::view(&raw), Gdk::Rectangle(1, 2, 3, 4));

  Gdk::Point points[] = {Gdk::Point(1, 2), Gdk::Point(3, 4)};
  EXPECT_EQ(points[1].gdk_point()->x, 3);
  // Indexing steps by the size of GDK's struct, so it lands on the second point just as long as
  // the wrapper adds no bytes. Arrays of wrappers can then be passed to GDK without copying.
  EXPECT_EQ(points[0].gdk_point()[1].y, 4);

  Gdk::Segment segs[] = {Gdk::Segment(), Gdk::Segment(Gdk::Point(1, 2), Gdk::Point(3, 4))};
  const GdkSegment* raw_segs = segs[0].gdk_segment();
  EXPECT_EQ(raw_segs[1].x1, 1);
  EXPECT_EQ(raw_segs[1].y2, 4);
  segs[0].set(Gdk::Point(5, 6), Gdk::Point(7, 8));
  EXPECT_EQ(segs[0], Gdk::Segment(5, 6, 7, 8));
}

TEST(GeometryTest, MaskBitsAndInPlaceFields) {
  Gdk::Geometry g;
  EXPECT_EQ(g.hint_mask(), 0u);
  g.set_min_size(100, 50);
  g.set_resize_increments(10, 10);
  // Minimum size is 0x02 and resize increments 0x20, together 0x22.
  EXPECT_EQ(g.hint_mask(), 0x22u);
  g.unset_min_size();
  EXPECT_EQ(g.hint_mask(), 0x20u);
  // Unsetting clears the bit and leaves the numbers in place.
  EXPECT_EQ(g.min_width(), 100);

  g.set_max_size(300, 200);
  g.set_base_size(1, 2);
  g.set_aspect_range(0.5, 2.0);
  // The remaining 0x20 gains 0x04 for the maximum, 0x08 for the base size and 0x10 for the aspect
  // range: 0x3C.
  EXPECT_EQ(g.hint_mask(), 0x3Cu);
  const GdkGeometry* raw = g.gdk_geometry();
  EXPECT_EQ(raw->min_height, 50);
  EXPECT_EQ(raw->max_width, 300);
  EXPECT_EQ(raw->base_height, 2);
  EXPECT_EQ(raw->height_inc, 10);
  EXPECT_DOUBLE_EQ(raw->max_aspect, 2.0);
  EXPECT_EQ(g.hint_mask() & GDK_HINT_WIN_GRAVITY, 0u);

  // GDK takes the hints from the record as it stands: the window manager
  // reads them back from the server exactly as set, the unset minimum size
  // left out.
  GdkWindow* window = testing_support::new_gdk_window(50, 50);
  gdk_window_set_geometry_hints(window, g.gdk_geometry(), GdkWindowHints(g.hint_mask()));
  XSizeHints hints = {};
  long supplied = 0;
  ASSERT_NE(
      XGetWMNormalHints(GDK_WINDOW_XDISPLAY(window), GDK_WINDOW_XID(window), &hints, &supplied), 0);
  EXPECT_EQ(hints.flags & (PMinSize | PMaxSize | PBaseSize | PResizeInc | PAspect | PWinGravity),
            PMaxSize | PBaseSize | PResizeInc | PAspect);
  EXPECT_EQ(hints.max_width, 300);
  EXPECT_EQ(hints.max_height, 200);
  EXPECT_EQ(hints.base_width, 1);
  EXPECT_EQ(hints.base_height, 2);
  EXPECT_EQ(hints.width_inc, 10);
  EXPECT_EQ(hints.height_inc, 10);
  // X keeps an aspect ratio as a fraction of two integers. The denominators are checked before the
  // divisions, and the comparison allows for rounding.
  ASSERT_GT(hints.min_aspect.y, 0);
  ASSERT_GT(hints.max_aspect.y, 0);
  EXPECT_NEAR(double(hints.min_aspect.x) / hints.min_aspect.y, 0.5, 1e-3);
  EXPECT_NEAR(double(hints.max_aspect.x) / hints.max_aspect.y, 2.0, 1e-3);
  gdk_window_destroy(window);
}

TEST(RegionTest, CopiesOwnTheirRegion) {
  Gdk::Region a(Gdk::Rectangle(0, 0, 10, 10));
  Gdk::Region b(a);
  EXPECT_NE(a.gdk_region(), b.gdk_region());
  EXPECT_EQ(a, b);
  // Moving the copy must leave the first region where it was, which shows that the two share no
  // data.
  b.offset(5, 0);
  EXPECT_NE(a, b);
  EXPECT_EQ(a.clipbox(), Gdk::Rectangle(0, 0, 10, 10));

  GdkRegion* before = b.gdk_region();
  // Freeing the old region before copying would destroy the source here, so the handle must stay
  // the same.
  b = b;  // self-assignment keeps the region
  EXPECT_EQ(b.gdk_region(), before);
  b = a;
  EXPECT_NE(b.gdk_region(), a.gdk_region());
  EXPECT_EQ(b, a);

  // Taking over a GDK region: destroyed with the Region (the sanitizer
  // build catches a leak or a double free here).
  GdkRegion* raw = gdk_region_rectangle(Gdk::Rectangle(1, 1, 2, 2).gdk_rectangle());
  {
    // With false the object takes over the raw region and frees it; with true it makes its own
    // copy. Passing false to both would free the region twice. After this block raw is no longer
    // valid.
    Gdk::Region taken(raw, false);
    EXPECT_EQ(taken.gdk_region(), raw);
    Gdk::Region copied(raw, true);
    EXPECT_NE(copied.gdk_region(), raw);
    EXPECT_EQ(copied, taken);
  }
}

TEST(RegionTest, EqualityOfEmptyAndSelf) {
  Gdk::Region a, b;
  EXPECT_TRUE(a.empty());
  EXPECT_EQ(a, a);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, Gdk::Region(Gdk::Rectangle(0, 0, 1, 1)));
}

TEST(RegionTest, SetOperationsAndQueries) {
  const Gdk::Region left(Gdk::Rectangle(0, 0, 10, 10));
  const Gdk::Region right(Gdk::Rectangle(5, 0, 10, 10));

  struct Case {
    const char* name;
    void (Gdk::Region::*op)(const Gdk::Region&);
    Gdk::Point inside, outside;
  };
  // The left square covers x from 0 to 9 and the right one 5 to 14, sharing 5 to 9. So x = 7
  // belongs to the intersection but not to the xor, and x = 2 is kept by xor and subtract.
  const Case cases[] = {
      {"union", &Gdk::Region::union_with, Gdk::Point(12, 5), Gdk::Point(20, 5)},
      {"intersection", &Gdk::Region::intersection_with, Gdk::Point(7, 5), Gdk::Point(2, 5)},
      {"xor", &Gdk::Region::xor_with, Gdk::Point(2, 5), Gdk::Point(7, 5)},
      {"subtract", &Gdk::Region::subtract, Gdk::Point(2, 5), Gdk::Point(12, 5)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gdk::Region r(left);
    (r.*c.op)(right);
    EXPECT_TRUE(r.contains(c.inside));
    EXPECT_FALSE(r.contains(c.outside));
    EXPECT_EQ(left.clipbox(), Gdk::Rectangle(0, 0, 10, 10));
  }

  // Each operation with the region itself.
  Gdk::Region self(left);
  // Two overlapping squares make a shape that is not a single rectangle, so a result reduced to
  // its bounding box would be noticed.
  self.union_with(Gdk::Rectangle(5, 5, 10, 10));
  const Gdk::Region shape(self);
  self.union_with(self);
  EXPECT_EQ(self, shape);
  self.intersection_with(self);
  EXPECT_EQ(self, shape);
  self.xor_with(self);
  EXPECT_TRUE(self.empty());
  // The xor has just emptied the region, so it is filled again; otherwise the subtraction would
  // prove nothing.
  self = shape;
  self.subtract(self);
  EXPECT_TRUE(self.empty());

  Gdk::Region r(left);
  r.union_with(Gdk::Rectangle(20, 20, 1, 1));
  EXPECT_TRUE(r.contains(20, 20));
  EXPECT_EQ(r.overlaps(Gdk::Rectangle(1, 1, 2, 2)), GDK_OVERLAP_RECTANGLE_IN);
  // This rectangle covers 8 to 12 on each axis, and just 8 and 9 lie in the region, hence a
  // partial overlap.
  EXPECT_EQ(r.overlaps(Gdk::Rectangle(8, 8, 5, 5)), GDK_OVERLAP_RECTANGLE_PART);
  EXPECT_EQ(r.overlaps(Gdk::Rectangle(50, 50, 5, 5)), GDK_OVERLAP_RECTANGLE_OUT);
}

TEST(RegionTest, PolygonFromPoints) {
  std::vector<Gdk::Point> triangle = {Gdk::Point(0, 0), Gdk::Point(20, 0), Gdk::Point(0, 20)};
  Gdk::Region r(triangle, Gdk::Region::EVEN_ODD_RULE);
  EXPECT_TRUE(r.contains(2, 2));
  // The point lies within the 20 by 20 bounding box but beyond the slanted side, where x + y
  // exceeds 20, so a plain box would fail.
  EXPECT_FALSE(r.contains(18, 18));
  // Too few points for an area: an empty region, and no heap damage.
  for (size_t n = 0; n < 3; ++n) {
    SCOPED_TRACE(n);
    std::vector<Gdk::Point> few(triangle.begin(), triangle.begin() + n);
    EXPECT_TRUE(Gdk::Region(few, Gdk::Region::WINDING_RULE).empty());
  }
}

}  // namespace
