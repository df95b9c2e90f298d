/*
 * Carries drawing in both directions between C++ and GDK. The public methods call GDK's drawable
 * functions, which dispatch through the GObject class; for proxy classes, the functions installed
 * by DrawableClass lead from there to the _impl methods here. The _impl defaults call the class
 * given by gdk_original_class(), since the instance's own class would lead into the proxy
 * functions again without end. GCs and images made for the caller come back as floating proxies
 * that own their reference, while existing colormaps are borrowed.
 */
#include "orva/gdk/drawable.h"

#include "draw-source.h"
#include "orva/gdk/colormap.h"
#include "orva/gdk/drawable-class.h"
#include "orva/gdk/image.h"
#include "orva/gdk/visual.h"
#include "orva/gdk/wrap-cast.h"
#include "private-util.h"

namespace Orva {
namespace Gdk {

namespace {

// The _impl methods accept a null GC, as the proxy functions can pass one. The public drawing
// methods dereference theirs, so there it must not be null.
GdkGC* gdk_gc_of(GC* gc) {
  return gc ? gc->gdk_gc() : nullptr;
}

// Point and Segment have GDK's layouts, so arrays cross in place.
GdkPoint* gdk_points(const Point* points) {
  return reinterpret_cast<GdkPoint*>(const_cast<Point*>(points));
}
GdkSegment* gdk_segments(const Segment* segs) {
  return reinterpret_cast<GdkSegment*>(const_cast<Segment*>(segs));
}

}  // namespace

// The base starts empty because the GObject does not exist yet. The instance is made from the
// proxy type, so that GDK's calls reach the _impl methods, but it is the original class that is
// handed over with it.
Drawable::Drawable() : Object(nullptr, nullptr) {
  GTypeInstance* instance = g_type_create_instance(Private::DrawableClass::proxy_type());
  init_from_g_object(G_OBJECT(instance), G_OBJECT_CLASS(Private::DrawableClass::original_class()));
}

// Plain casts: the checked GLib casts warn about the null that derived
// constructors pass.
Drawable::Drawable(GdkDrawable* drawable, GdkDrawableClass* klass)
    : Object(reinterpret_cast<GObject*>(drawable), reinterpret_cast<GObjectClass*>(klass)) {}

Drawable::~Drawable() {}

GC* Drawable::create_gc_impl(const GC::Values& values) {
  GdkDrawableClass* klass = gdk_original_class();
  if (!klass->create_gc) return nullptr;
  // The values and their mask travel together: GDK reads only the fields whose bits are set. The
  // reference that comes with the new GC passes to the floating proxy.
  return Private::wrap_owned<GC>(
      klass->create_gc(gdk_drawable(), values.gdk_gc_values(), values.gdk_gc_values_call_mask()));
}

GC* Drawable::create_gc_impl() {
  GdkDrawableClass* klass = gdk_original_class();
  if (!klass->create_gc) return nullptr;
  // Null values with an empty mask ask for a GC with default settings. In the other direction,
  // create_gc_proxy picks this overload when GDK passes null values.
  return Private::wrap_owned<GC>(klass->create_gc(gdk_drawable(), nullptr, GdkGCValuesMask(0)));
}

void Drawable::draw_rectangle_impl(GC* gc, bool filled, int x, int y, int width, int height) {
  GdkDrawableClass* klass = gdk_original_class();
  // A class may leave a drawing slot null; the request is then dropped without a message. The
  // other drawing defaults do the same.
  if (klass->draw_rectangle) {
    klass->draw_rectangle(gdk_drawable(), gdk_gc_of(gc), filled, x, y, width, height);
  }
}

// Angles are in 64ths of a degree, so a quarter turn is 90 * 64 = 5760 and a full circle 23040.
void Drawable::draw_arc_impl(GC* gc, bool filled, int x, int y, int width, int height, int angle1,
                             int angle2) {
  GdkDrawableClass* klass = gdk_original_class();
  if (klass->draw_arc) {
    klass->draw_arc(gdk_drawable(), gdk_gc_of(gc), filled, x, y, width, height, angle1, angle2);
  }
}

void Drawable::draw_polygon_impl(GC* gc, bool filled, const Point* points, unsigned int npoints) {
  GdkDrawableClass* klass = gdk_original_class();
  if (klass->draw_polygon) {
    // The count turns signed again. Counts that came through draw_polygon_proxy always fit, having
    // started as a gint of 0 or more; a direct caller must not exceed G_MAXINT.
    klass->draw_polygon(gdk_drawable(), gdk_gc_of(gc), filled, gdk_points(points),
                        static_cast<gint>(npoints));
  }
}

void Drawable::draw_drawable_impl(GC* gc, Drawable* src, int xsrc, int ysrc, int xdest, int ydest,
                                  int width, int height) {
  GdkDrawableClass* klass = gdk_original_class();
  GdkDrawable* source = src ? src->gdk_drawable() : nullptr;
  // This slot is preferred because it takes both sources. original_source_of gives the one the
  // caller named as long as `src` is still the drawable GDK passed in; for a different one, both
  // arguments are the same drawable.
  if (klass->draw_drawable_with_src) {
    klass->draw_drawable_with_src(gdk_drawable(), gdk_gc_of(gc), source, xsrc, ysrc, xdest, ydest,
                                  width, height, Private::original_source_of(source));
    return;
  }
  // GDK's abstract drawable has a draw_drawable that only forwards to the
  // instance's draw_drawable_with_src; for a class without one it would call
  // through a null pointer, so it counts as no function at all.
  GdkDrawableClass* abstract = Private::DrawableClass::original_class();
  // Comparing with the abstract class's own function tells a real implementation from the
  // inherited forwarder.
  if (klass->draw_drawable && klass->draw_drawable != abstract->draw_drawable) {
    klass->draw_drawable(gdk_drawable(), gdk_gc_of(gc), source, xsrc, ysrc, xdest, ydest, width,
                         height);
  }
}

void Drawable::draw_points_impl(GC* gc, const Point* points, unsigned int npoints) {
  GdkDrawableClass* klass = gdk_original_class();
  if (klass->draw_points) {
    klass->draw_points(gdk_drawable(), gdk_gc_of(gc), gdk_points(points),
                       static_cast<gint>(npoints));
  }
}

void Drawable::draw_segments_impl(GC* gc, const Segment* segs, unsigned int nsegs) {
  GdkDrawableClass* klass = gdk_original_class();
  if (klass->draw_segments) {
    klass->draw_segments(gdk_drawable(), gdk_gc_of(gc), gdk_segments(segs),
                         static_cast<gint>(nsegs));
  }
}

void Drawable::draw_lines_impl(GC* gc, const Point* points, unsigned int npoints) {
  GdkDrawableClass* klass = gdk_original_class();
  if (klass->draw_lines) {
    klass->draw_lines(gdk_drawable(), gdk_gc_of(gc), gdk_points(points),
                      static_cast<gint>(npoints));
  }
}

void Drawable::draw_image_impl(GC* gc, Image* image, int xsrc, int ysrc, int xdest, int ydest,
                               int width, int height) {
  GdkDrawableClass* klass = gdk_original_class();
  if (klass->draw_image) {
    // A null image is passed on as null, unlike in draw_image, which needs a real one.
    klass->draw_image(gdk_drawable(), gdk_gc_of(gc), image ? image->gdk_image() : nullptr, xsrc,
                      ysrc, xdest, ydest, width, height);
  }
}

int Drawable::depth_impl() {
  GdkDrawableClass* klass = gdk_original_class();
  return klass->get_depth ? klass->get_depth(gdk_drawable()) : 0;
}

void Drawable::get_size_impl(int* width, int* height) {
  GdkDrawableClass* klass = gdk_original_class();
  // The class function gets two valid addresses even if the caller wants one dimension. Without a
  // get_size function the size is 0 by 0.
  int w = 0, h = 0;
  if (klass->get_size) klass->get_size(gdk_drawable(), &w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

void Drawable::set_colormap_impl(Colormap* colormap) {
  GdkDrawableClass* klass = gdk_original_class();
  if (klass->set_colormap) {
    // Null is let through to GDK here, while the public set_colormap needs a colormap.
    klass->set_colormap(gdk_drawable(), colormap ? colormap->gdk_colormap() : nullptr);
  }
}

Colormap* Drawable::colormap_impl() {
  GdkDrawableClass* klass = gdk_original_class();
  if (!klass->get_colormap) return nullptr;
  return Private::wrap_borrowed<Colormap>(klass->get_colormap(gdk_drawable()));
}

Visual* Drawable::visual_impl() {
  GdkDrawableClass* klass = gdk_original_class();
  if (klass->get_visual) return Visual::view(klass->get_visual(gdk_drawable()));
  // GLib treats error-level messages as fatal, so a class that provides no get_visual must
  // override this method before its visual is asked for.
  g_log(Private::log_domain, G_LOG_LEVEL_ERROR,
        "Didn't override Drawable::visual_impl(), you should do so if you plan to call "
        "Drawable::visual ()");
  return Visual::system();
}

int Drawable::width() const {
  // Both dimensions are fetched and one is dropped; get_size saves a call when both are needed.
  int w = 0, h = 0;
  gdk_drawable_get_size(gdk_drawable(), &w, &h);
  return w;
}

int Drawable::height() const {
  int w = 0, h = 0;
  gdk_drawable_get_size(gdk_drawable(), &w, &h);
  return h;
}

void Drawable::get_size(int* width, int* height) const {
  // The pointers go to GDK as given, and null is accepted for a dimension that is not wanted.
  gdk_drawable_get_size(gdk_drawable(), width, height);
}

Visual* Drawable::visual() const {
  return Visual::view(gdk_drawable_get_visual(gdk_drawable()));
}

int Drawable::depth() const {
  return gdk_drawable_get_depth(gdk_drawable());
}

void Drawable::set_colormap(Colormap* colormap) {
  gdk_drawable_set_colormap(gdk_drawable(), colormap->gdk_colormap());
  // Sinking comes last, so that the drawable can take its own reference before a floating proxy
  // gives up the one it holds. In the opposite order the colormap could be gone before GDK sees
  // it.
  colormap->sink();
}

Colormap* Drawable::colormap() const {
  return Private::wrap_borrowed<Colormap>(gdk_drawable_get_colormap(gdk_drawable()));
}

Image* Drawable::get_image(int x, int y, int width, int height) const {
  // gdk_image_get returns a new image, or null on failure, which wrap_owned passes on; callers
  // must check the result.
  return Private::wrap_owned<Image>(gdk_image_get(gdk_drawable(), x, y, width, height));
}

GC* Drawable::create_gc() const {
  return Private::wrap_owned<GC>(gdk_gc_new(gdk_drawable()));
}

GC* Drawable::create_gc(const GC::Values& values) const {
  // Only the fields set in `values` reach GDK, as the mask leaves out the others.
  return Private::wrap_owned<GC>(gdk_gc_new_with_values(gdk_drawable(), values.gdk_gc_values(),
                                                        values.gdk_gc_values_call_mask()));
}

void Drawable::draw_point(GC* gc, int x, int y) {
  gdk_draw_point(gdk_drawable(), gc->gdk_gc(), x, y);
}

void Drawable::draw_point(GC* gc, const Point& point) {
  draw_point(gc, point.x(), point.y());
}

void Drawable::draw_points(GC* gc, const Point* points, unsigned int n) {
  // The array is passed in place, so it has to stay valid only for the length of the call, and `n`
  // must fit a gint.
  gdk_draw_points(gdk_drawable(), gc->gdk_gc(), gdk_points(points), static_cast<gint>(n));
}

void Drawable::draw_points(GC* gc, const std::vector<Point>& points) {
  // An empty vector is logged as a failed assertion and nothing is drawn. The pointer overload
  // makes no such test and passes a count of 0 to GDK.
  if (points.empty()) {
    return Orva::Private::log_assertion_failed(
        Private::log_domain, "drawable", 148,
        "void Orva::Gdk::Drawable::draw_points (Orva::Gdk::GC *, "
        "const std::vector<Orva::Gdk::Point> &)",
        "!points.empty ()");
  }
  draw_points(gc, points.data(), static_cast<unsigned int>(points.size()));
}

void Drawable::draw_line(GC* gc, int x1, int y1, int x2, int y2) {
  gdk_draw_line(gdk_drawable(), gc->gdk_gc(), x1, y1, x2, y2);
}

void Drawable::draw_line(GC* gc, const Point& p1, const Point& p2) {
  draw_line(gc, p1.x(), p1.y(), p2.x(), p2.y());
}

// Consecutive points are joined, so 4 points give 3 lines; the last is not joined to the first, as
// it is in draw_polygon.
void Drawable::draw_lines(GC* gc, const Point* points, unsigned int n) {
  gdk_draw_lines(gdk_drawable(), gc->gdk_gc(), gdk_points(points), static_cast<gint>(n));
}

void Drawable::draw_lines(GC* gc, const std::vector<Point>& points) {
  // This rejects only an empty vector: a single point gets through although it has no second point
  // to join.
  if (points.empty()) {
    return Orva::Private::log_assertion_failed(
        Private::log_domain, "drawable", 194,
        "void Orva::Gdk::Drawable::draw_lines (Orva::Gdk::GC *, "
        "const std::vector<Orva::Gdk::Point> &)",
        "!points.empty ()");
  }
  draw_lines(gc, points.data(), static_cast<unsigned int>(points.size()));
}

// Each segment carries both of its ends, so 3 segments are 3 separate lines that need not touch.
void Drawable::draw_segments(GC* gc, const Segment* segs, unsigned int n) {
  gdk_draw_segments(gdk_drawable(), gc->gdk_gc(), gdk_segments(segs), static_cast<gint>(n));
}

void Drawable::draw_segments(GC* gc, const std::vector<Segment>& segments) {
  if (segments.empty()) {
    return Orva::Private::log_assertion_failed(
        Private::log_domain, "drawable", 220,
        "void Orva::Gdk::Drawable::draw_segments (Orva::Gdk::GC *, "
        "const std::vector<Orva::Gdk::Segment> &)",
        "!segments.empty ()");
  }
  draw_segments(gc, segments.data(), static_cast<unsigned int>(segments.size()));
}

void Drawable::draw_rectangle(GC* gc, bool filled, int x, int y, int width, int height) {
  // An outline reaches one pixel further than a filled rectangle: with thin lines, 10 by 5 covers
  // 10 by 5 pixels when filled and 11 by 6 when not.
  gdk_draw_rectangle(gdk_drawable(), gc->gdk_gc(), filled, x, y, width, height);
}

void Drawable::draw_rectangle(GC* gc, bool filled, const Rectangle& r) {
  draw_rectangle(gc, filled, r.x(), r.y(), r.width(), r.height());
}

void Drawable::draw_arc(GC* gc, bool filled, int x, int y, int width, int height, int angle1,
                        int angle2) {
  gdk_draw_arc(gdk_drawable(), gc->gdk_gc(), filled, x, y, width, height, angle1, angle2);
}

void Drawable::draw_polygon(GC* gc, bool filled, const Point* points, unsigned int n) {
  // GDK closes the shape by joining the last point to the first, so the first need not be
  // repeated.
  gdk_draw_polygon(gdk_drawable(), gc->gdk_gc(), filled, gdk_points(points), static_cast<gint>(n));
}

void Drawable::draw_polygon(GC* gc, bool filled, const std::vector<Point>& points) {
  // As in the other vector overloads, the test comes before data(), which may be null for an empty
  // vector.
  if (points.empty()) {
    return Orva::Private::log_assertion_failed(
        Private::log_domain, "drawable", 283,
        "void Orva::Gdk::Drawable::draw_polygon (Orva::Gdk::GC *, "
        "bool, const std::vector<Orva::Gdk::Point> &)",
        "!points.empty ()");
  }
  draw_polygon(gc, filled, points.data(), static_cast<unsigned int>(points.size()));
}

void Drawable::draw_drawable(GC* gc, Drawable* src, int xsrc, int ysrc, int xdest, int ydest,
                             int width, int height) {
  // `gc` and `src` must not be null. GDK takes a width or height of -1 as the full size of the
  // source: with a 40 by 30 source, -1, -1 copies 40 by 30.
  gdk_draw_drawable(gdk_drawable(), gc->gdk_gc(), src->gdk_drawable(), xsrc, ysrc, xdest, ydest,
                    width, height);
}

void Drawable::draw_image(GC* gc, Image* image, int xsrc, int ysrc, int xdest, int ydest, int width,
                          int height) {
  // -1 stands for the full width or height of the image here too, and the image must not be null.
  gdk_draw_image(gdk_drawable(), gc->gdk_gc(), image->gdk_image(), xsrc, ysrc, xdest, ydest, width,
                 height);
}

namespace Private {
ConcreteDrawable::~ConcreteDrawable() {}
}  // namespace Private

}  // namespace Gdk
}  // namespace Orva
