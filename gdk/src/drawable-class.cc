/*
 * Puts C++ functions into GDK's drawable class structures, so that a virtual call made by GDK
 * reaches the _impl methods of the C++ proxy. The installed functions look up the proxy of the
 * GdkDrawable, convert the arguments and call the matching _impl method, whose default in Drawable
 * goes on to the original GDK class. draw_drawable_with_src also stacks the source the caller
 * named in pending_source, where Drawable::draw_drawable_impl finds it through original_source_of.
 * That stack is a plain global, so drawing must stay on one thread at a time.
 */
#include "orva/gdk/drawable-class.h"

#include <orva/base/object-class.h>

#include "draw-source.h"
#include "orva/gdk/colormap.h"
#include "orva/gdk/image.h"
#include "orva/gdk/visual.h"
#include "orva/gdk/wrap-cast.h"

namespace Orva {
namespace Gdk {
namespace Private {

namespace {

// Gives null when there is no Drawable proxy to be had; the functions below then draw nothing, or
// report null or 0.
Drawable* proxy_of(GdkDrawable* drawable) {
  return wrap_borrowed<Drawable>(drawable);
}
GC* gc_of(GdkGC* gc) {
  return wrap_borrowed<GC>(gc);
}

GdkGC* create_gc_proxy(GdkDrawable* drawable, GdkGCValues* values, GdkGCValuesMask mask) {
  Drawable* proxy = proxy_of(drawable);
  if (!proxy) return nullptr;
  GC* gc;
  if (!values) {
    gc = proxy->create_gc_impl();
  } else {
    // The copy lives only until the override returns, so create_gc_impl must not keep a reference
    // to it. The mask tells which fields of `values` GDK has filled in.
    GC::Values temporary;
    temporary.fill_from_gdk_gc_values(values, mask);
    gc = proxy->create_gc_impl(temporary);
  }
  return gc ? gc->gdk_gc() : nullptr;
}

void draw_rectangle_proxy(GdkDrawable* drawable, GdkGC* gc, gboolean filled, gint x, gint y,
                          gint width, gint height) {
  if (Drawable* proxy = proxy_of(drawable)) {
    proxy->draw_rectangle_impl(gc_of(gc), filled != 0, x, y, width, height);
  }
}

void draw_arc_proxy(GdkDrawable* drawable, GdkGC* gc, gboolean filled, gint x, gint y, gint width,
                    gint height, gint angle1, gint angle2) {
  if (Drawable* proxy = proxy_of(drawable)) {
    proxy->draw_arc_impl(gc_of(gc), filled != 0, x, y, width, height, angle1, angle2);
  }
}

void draw_polygon_proxy(GdkDrawable* drawable, GdkGC* gc, gboolean filled, GdkPoint* points,
                        gint npoints) {
  Drawable* proxy = proxy_of(drawable);
  // A negative count is dropped before the cast, which would turn -1 into 4294967295 points. The
  // same test guards points, segments and lines.
  if (proxy && npoints >= 0) {
    proxy->draw_polygon_impl(gc_of(gc), filled != 0, reinterpret_cast<const Point*>(points),
                             static_cast<unsigned int>(npoints));
  }
}

void draw_drawable_proxy(GdkDrawable* drawable, GdkGC* gc, GdkDrawable* src, gint xsrc, gint ysrc,
                         gint xdest, gint ydest, gint width, gint height) {
  if (Drawable* proxy = proxy_of(drawable)) {
    proxy->draw_drawable_impl(gc_of(gc), wrap_borrowed<Drawable>(src), xsrc, ysrc, xdest, ydest,
                              width, height);
  }
}

// One running draw_drawable_with_src call. The records live on the C++ stack and are linked
// through `outer`, innermost first, so a draw started from inside an override does not lose the
// source of the call around it.
struct PendingSource {
  GdkDrawable* src;
  GdkDrawable* original;
  const PendingSource* outer;
};
const PendingSource* pending_source = nullptr;

void draw_drawable_with_src_proxy(GdkDrawable* drawable, GdkGC* gc, GdkDrawable* src, gint xsrc,
                                  gint ysrc, gint xdest, gint ydest, gint width, gint height,
                                  GdkDrawable* original_src) {
  // The record must be in place before the drawing call and be taken off after it: it is a local,
  // and pending_source would otherwise point at a dead stack frame.
  PendingSource pending = {src, original_src, pending_source};
  pending_source = &pending;
  draw_drawable_proxy(drawable, gc, src, xsrc, ysrc, xdest, ydest, width, height);
  pending_source = pending.outer;
}

void draw_points_proxy(GdkDrawable* drawable, GdkGC* gc, GdkPoint* points, gint npoints) {
  Drawable* proxy = proxy_of(drawable);
  if (proxy && npoints >= 0) {
    proxy->draw_points_impl(gc_of(gc), reinterpret_cast<const Point*>(points),
                            static_cast<unsigned int>(npoints));
  }
}

void draw_segments_proxy(GdkDrawable* drawable, GdkGC* gc, GdkSegment* segs, gint nsegs) {
  Drawable* proxy = proxy_of(drawable);
  if (proxy && nsegs >= 0) {
    proxy->draw_segments_impl(gc_of(gc), reinterpret_cast<const Segment*>(segs),
                              static_cast<unsigned int>(nsegs));
  }
}

void draw_lines_proxy(GdkDrawable* drawable, GdkGC* gc, GdkPoint* points, gint npoints) {
  Drawable* proxy = proxy_of(drawable);
  if (proxy && npoints >= 0) {
    proxy->draw_lines_impl(gc_of(gc), reinterpret_cast<const Point*>(points),
                           static_cast<unsigned int>(npoints));
  }
}

void draw_image_proxy(GdkDrawable* drawable, GdkGC* gc, GdkImage* image, gint xsrc, gint ysrc,
                      gint xdest, gint ydest, gint width, gint height) {
  if (Drawable* proxy = proxy_of(drawable)) {
    proxy->draw_image_impl(gc_of(gc), wrap_borrowed<Image>(image), xsrc, ysrc, xdest, ydest, width,
                           height);
  }
}

gint get_depth_proxy(GdkDrawable* drawable) {
  Drawable* proxy = proxy_of(drawable);
  return proxy ? proxy->depth_impl() : 0;
}

// GDK passes null for a dimension it does not want; the _impl methods always
// get somewhere to write.
void get_size_proxy(GdkDrawable* drawable, gint* width, gint* height) {
  int w = 0, h = 0;
  if (Drawable* proxy = proxy_of(drawable)) proxy->get_size_impl(&w, &h);
  if (width) *width = w;
  if (height) *height = h;
}

void set_colormap_proxy(GdkDrawable* drawable, GdkColormap* colormap) {
  if (Drawable* proxy = proxy_of(drawable)) {
    proxy->set_colormap_impl(wrap_borrowed<Colormap>(colormap));
  }
}

GdkColormap* get_colormap_proxy(GdkDrawable* drawable) {
  Drawable* proxy = proxy_of(drawable);
  Colormap* colormap = proxy ? proxy->colormap_impl() : nullptr;
  return colormap ? colormap->gdk_colormap() : nullptr;
}

GdkVisual* get_visual_proxy(GdkDrawable* drawable) {
  Drawable* proxy = proxy_of(drawable);
  Visual* visual = proxy ? proxy->visual_impl() : nullptr;
  return visual ? visual->gdk_visual() : nullptr;
}

}  // namespace

void redirect_draw_drawable_with_src(GdkDrawableClass* klass) {
  // An empty slot stays empty, because Drawable::draw_drawable_impl and GDK take a filled one to
  // mean that the class can draw from a separate source.
  if (klass->draw_drawable_with_src) klass->draw_drawable_with_src = &draw_drawable_with_src_proxy;
}

GdkDrawable* original_source_of(GdkDrawable* src) {
  // Only the innermost call is looked at. If GDK draws from S in place of O, the record is {S, O}:
  // asking for S gives O, while an override that switches to another drawable T gets T back. A
  // null original also falls through to `src`.
  if (pending_source && pending_source->src == src && pending_source->original) {
    return pending_source->original;
  }
  return src;
}

void DrawableClass::class_init(GdkDrawableClass* klass) {
  // The base class is set up first. The slots are then replaced without testing for null, so GDK
  // finds a function even where the original class had none; the _impl defaults make that test
  // instead.
  Orva::Private::ObjectClass::class_init(G_OBJECT_CLASS(klass));
  klass->create_gc = &create_gc_proxy;
  klass->draw_rectangle = &draw_rectangle_proxy;
  klass->draw_arc = &draw_arc_proxy;
  klass->draw_polygon = &draw_polygon_proxy;
  klass->draw_drawable = &draw_drawable_proxy;
  klass->draw_points = &draw_points_proxy;
  klass->draw_segments = &draw_segments_proxy;
  klass->draw_lines = &draw_lines_proxy;
  klass->draw_image = &draw_image_proxy;
  klass->get_depth = &get_depth_proxy;
  klass->get_size = &get_size_proxy;
  klass->set_colormap = &set_colormap_proxy;
  klass->get_colormap = &get_colormap_proxy;
  klass->get_visual = &get_visual_proxy;
}

// class_init alone leaves draw_drawable_with_src untouched, and copies that GDK sends through that
// slot would then miss overrides of draw_drawable_impl.
void DrawableClass::class_init_drawable_object(GdkDrawableClass* klass) {
  class_init(klass);
  redirect_draw_drawable_with_src(klass);
}

Orva::Object* DrawableClass::get_wrapper(GObject* obj) {
  return make<ConcreteDrawable>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gdk, "GdkDrawable",
                                                      &DrawableClass::get_wrapper);

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva
