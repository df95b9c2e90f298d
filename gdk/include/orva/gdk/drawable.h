// Everything that can be drawn on. Each drawing operation calls GDK, which
// calls the drawable's class function; for a drawable of a proxy type that
// function reaches the overridable _impl method.
#ifndef ORVA_GDK_DRAWABLE_H
#define ORVA_GDK_DRAWABLE_H

#include <gdk/gdk.h>
#include <orva/base/object.h>
#include <orva/gdk/gc.h>
#include <orva/gdk/point.h>
#include <orva/gdk/rectangle.h>
#include <orva/gdk/segment.h>

#include <vector>

namespace Orva {
namespace Gdk {

class Colormap;
class Image;
class Visual;

namespace Private {
class DrawableClass;
}

class Drawable : public Orva::Object {
 public:
  typedef Private::DrawableClass Record;
  // A drawable of another kind (GDK's window-system objects) or made
  // elsewhere; null leaves the proxy unattached for derived constructors.
  Drawable(GdkDrawable* drawable, GdkDrawableClass* klass);
  ~Drawable() override = 0;

  // What GDK calls for drawables of the proxy types. The defaults call the
  // GDK class's own function.
  virtual GC* create_gc_impl(const GC::Values& values);
  virtual GC* create_gc_impl();
  virtual void draw_rectangle_impl(GC* gc, bool filled, int x, int y, int width, int height);
  virtual void draw_arc_impl(GC* gc, bool filled, int x, int y, int width, int height, int angle1,
                             int angle2);
  virtual void draw_polygon_impl(GC* gc, bool filled, const Point* points, unsigned int npoints);
  virtual void draw_drawable_impl(GC* gc, Drawable* src, int xsrc, int ysrc, int xdest, int ydest,
                                  int width, int height);
  virtual void draw_points_impl(GC* gc, const Point* points, unsigned int npoints);
  virtual void draw_segments_impl(GC* gc, const Segment* segs, unsigned int nsegs);
  virtual void draw_lines_impl(GC* gc, const Point* points, unsigned int npoints);
  virtual void draw_image_impl(GC* gc, Image* image, int xsrc, int ysrc, int xdest, int ydest,
                               int width, int height);
  virtual int depth_impl();
  virtual void get_size_impl(int* width, int* height);
  virtual void set_colormap_impl(Colormap* colormap);
  virtual Colormap* colormap_impl();
  virtual Visual* visual_impl();

  int width() const;
  int height() const;
  void get_size(int* width, int* height) const;
  Visual* visual() const;
  int depth() const;
  // The drawable keeps its own reference; the proxy's floating one is sunk.
  void set_colormap(Colormap* colormap);
  Colormap* colormap() const;
  // New objects, floating, owned by the caller.
  Image* get_image(int x, int y, int width, int height) const;
  GC* create_gc() const;
  GC* create_gc(const GC::Values& values) const;

  // GC, source drawable and image arguments must not be null. Angles are in
  // 1/64 degree.
  void draw_point(GC* gc, int x, int y);
  void draw_point(GC* gc, const Point& point);
  void draw_points(GC* gc, const Point* points, unsigned int n);
  void draw_points(GC* gc, const std::vector<Point>& points);
  void draw_line(GC* gc, int x1, int y1, int x2, int y2);
  void draw_line(GC* gc, const Point& p1, const Point& p2);
  void draw_lines(GC* gc, const Point* points, unsigned int n);
  void draw_lines(GC* gc, const std::vector<Point>& points);
  void draw_segments(GC* gc, const Segment* segs, unsigned int n);
  void draw_segments(GC* gc, const std::vector<Segment>& segments);
  void draw_rectangle(GC* gc, bool filled, int x, int y, int width, int height);
  void draw_rectangle(GC* gc, bool filled, const Rectangle& rectangle);
  void draw_arc(GC* gc, bool filled, int x, int y, int width, int height, int angle1, int angle2);
  void draw_polygon(GC* gc, bool filled, const Point* points, unsigned int n);
  void draw_polygon(GC* gc, bool filled, const std::vector<Point>& points);
  void draw_drawable(GC* gc, Drawable* src, int xsrc, int ysrc, int xdest, int ydest, int width,
                     int height);
  void draw_image(GC* gc, Image* image, int xsrc, int ysrc, int xdest, int ydest, int width,
                  int height);

  GdkDrawable* gdk_drawable() const { return reinterpret_cast<GdkDrawable*>(g_object()); }

 protected:
  // A drawable of the proxy type "Orva_Gdk_Drawable". GDK's abstract drawable
  // can do nothing itself, so a subclass overrides every _impl method that
  // GDK will call.
  Drawable();

 private:
  GdkDrawableClass* gdk_original_class() const {
    return reinterpret_cast<GdkDrawableClass*>(original_class());
  }
};

namespace Private {

// The proxy of a drawable of no more specific registered kind.
class ConcreteDrawable : public Drawable {
 public:
  ConcreteDrawable(GdkDrawable* drawable, GdkDrawableClass* klass) : Drawable(drawable, klass) {}
  ~ConcreteDrawable() override;
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_DRAWABLE_H
