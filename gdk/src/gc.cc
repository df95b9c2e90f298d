/*
 * Implements the graphics context proxy and the ownership side of its value record. A Values pairs
 * a GDK record with a mask, and holds one reference for a pixmap whose bit is set and whose field
 * is not null; copying, filling and destroying keep to that rule. GC's public methods call GDK's
 * functions, which dispatch through the object's class and so can reach an override in a proxy.
 * The methods ending in _impl are the defaults behind that dispatch and call GDK's original class
 * functions directly.
 */
#include "orva/gdk/gc.h"

#include <cstring>

#include "orva/gdk/bitmap.h"
#include "orva/gdk/gc-class.h"
#include "orva/gdk/pixmap.h"
#include "orva/gdk/rectangle.h"
#include "orva/gdk/region.h"
#include "private-util.h"

namespace Orva {
namespace Gdk {

namespace {

// Everything a GC reports except the three pixmaps.
const unsigned int kPlainBits = 0x3FF1F;

}  // namespace

GC::Values::Values() : mask_(0) {
  std::memset(&values_, 0, sizeof values_);
}

// The member-wise copy shares the pixmap pointers, so the new record must add its own references.
GC::Values::Values(const Values& other) : values_(other.values_), mask_(other.mask_) {
  hold_pixmaps();
}

GC::Values& GC::Values::operator=(const Values& other) {
  // The source is read before anything is released: releasing clears this
  // record, which may be the source itself.
  const GdkGCValues values = other.values_;
  const unsigned int mask = other.mask_;
  other.hold_pixmaps();  // first, so that pixmaps both records hold survive
  release_pixmaps();
  // On self-assignment this puts back what release_pixmaps cleared. A tile with one reference goes
  // to 2 at the hold, back to 1 at the release, and is then stored again.
  values_ = values;
  mask_ = mask;
  return *this;
}

GC::Values::~Values() {
  release_pixmaps();
}

// Const because it changes the reference counts and not the record, which lets operator= call it
// on its source.
void GC::Values::hold_pixmaps() const {
  if ((mask_ & GDK_GC_TILE) && values_.tile) g_object_ref(values_.tile);
  if ((mask_ & GDK_GC_STIPPLE) && values_.stipple) g_object_ref(values_.stipple);
  if ((mask_ & GDK_GC_CLIP_MASK) && values_.clip_mask) g_object_ref(values_.clip_mask);
}

// Leaves the bits and fields of the pixmaps cleared, so calling it again releases nothing. The
// plain values and their bits stay.
void GC::Values::release_pixmaps() {
  GdkPixmap** fields[] = {&values_.clip_mask, &values_.stipple, &values_.tile};
  const unsigned int bits[] = {GDK_GC_CLIP_MASK, GDK_GC_STIPPLE, GDK_GC_TILE};
  for (int i = 0; i < 3; ++i) {
    if ((mask_ & bits[i]) && *fields[i]) g_object_unref(*fields[i]);
    mask_ &= ~bits[i];
    *fields[i] = nullptr;
  }
}

// Treats the record as a full report from a GC: the plain values count as present, while a pixmap
// counts only if it is not null. The references taken here are the record's own, so the source
// keeps its own.
void GC::Values::fill_from_gdk_gc_values(GdkGCValues* values) {
  release_pixmaps();
  values_ = *values;
  mask_ = kPlainBits;
  if (values_.stipple) {
    g_object_ref(values_.stipple);
    mask_ |= GDK_GC_STIPPLE;
  }
  if (values_.tile) {
    g_object_ref(values_.tile);
    mask_ |= GDK_GC_TILE;
  }
  if (values_.clip_mask) {
    g_object_ref(values_.clip_mask);
    mask_ |= GDK_GC_CLIP_MASK;
  }
}

// Fields outside the mask may hold anything, so their pixmap pointers are cleared in a local copy
// before the full fill would take references on them.
void GC::Values::fill_from_gdk_gc_values(GdkGCValues* values, GdkGCValuesMask mask) {
  GdkGCValues present = *values;
  if (!(mask & GDK_GC_TILE)) present.tile = nullptr;
  if (!(mask & GDK_GC_STIPPLE)) present.stipple = nullptr;
  if (!(mask & GDK_GC_CLIP_MASK)) present.clip_mask = nullptr;
  fill_from_gdk_gc_values(&present);
  // Replaces the full mask with the caller's. With GDK_GC_TILE alone and a null tile, the fill
  // gives 0x3FF1F and this line turns it into just the tile bit, so the request to clear the tile
  // is kept.
  mask_ = mask;
}

// The base starts empty because the GObject does not exist until g_type_create_instance returns.
// It is then attached together with GDK's original class, not the proxy type's class, whose
// functions are redirected.
GC::GC() : Object(nullptr, nullptr) {
  GTypeInstance* instance = g_type_create_instance(Private::GCClass::proxy_type());
  init_from_g_object(G_OBJECT(instance), G_OBJECT_CLASS(Private::GCClass::original_class()));
}

GC::GC(GdkGC* gc, GdkGCClass* klass) : Object(G_OBJECT(gc), G_OBJECT_CLASS(klass)) {}

GC::~GC() {}

// Must go through the original class: gdk_gc_get_values would dispatch to the redirected function
// and come straight back here. If that class has no such function, values stays unchanged.
void GC::get_values_impl(Values* values) {
  GdkGCClass* klass = gdk_original_class();
  if (!klass || !klass->get_values) return;
  GdkGCValues record;
  std::memset(&record, 0, sizeof record);
  klass->get_values(gdk_gc(), &record);
  values->fill_from_gdk_gc_values(&record);
}

void GC::set_values_impl(const Values& values) {
  GdkGCClass* klass = gdk_original_class();
  if (klass && klass->set_values) {
    klass->set_values(gdk_gc(), values.gdk_gc_values(), values.gdk_gc_values_call_mask());
  }
}

void GC::set_dashes_impl(int dash_offset, const gint8* dash_list, unsigned int n) {
  GdkGCClass* klass = gdk_original_class();
  if (klass && klass->set_dashes) {
    klass->set_dashes(gdk_gc(), dash_offset, const_cast<gint8*>(dash_list), static_cast<gint>(n));
  }
}

void GC::set_values(const Values& values) {
  gdk_gc_set_values(gdk_gc(), values.gdk_gc_values(), values.gdk_gc_values_call_mask());
}

void GC::get_values(Values* values) const {
  GdkGCValues record;
  // Zeroed so that a pixmap GDK does not report reads as null; the fill below takes a reference on
  // any pointer that is not null.
  std::memset(&record, 0, sizeof record);
  gdk_gc_get_values(gdk_gc(), &record);
  values->fill_from_gdk_gc_values(&record);
}

void GC::set_foreground(const Color& color) {
  gdk_gc_set_foreground(gdk_gc(), color.gdk_color());
}

void GC::set_background(const Color& color) {
  gdk_gc_set_background(gdk_gc(), color.gdk_color());
}

void GC::set_function(Function function) {
  gdk_gc_set_function(gdk_gc(), static_cast<GdkFunction>(function));
}

void GC::set_fill(Fill fill) {
  gdk_gc_set_fill(gdk_gc(), static_cast<GdkFill>(fill));
}

// Null is passed on to GDK and clears the tile, whereas Values::set_tile refuses it.
void GC::set_tile(Pixmap* tile) {
  gdk_gc_set_tile(gdk_gc(), tile ? tile->gdk_pixmap() : nullptr);
}

void GC::set_stipple(Bitmap* stipple) {
  gdk_gc_set_stipple(gdk_gc(), stipple ? stipple->gdk_pixmap() : nullptr);
}

void GC::set_clip(const Rectangle& rectangle) {
  gdk_gc_set_clip_rectangle(gdk_gc(), rectangle.gdk_rectangle());
}

void GC::set_clip(const Region& region) {
  gdk_gc_set_clip_region(gdk_gc(), region.gdk_region());
}

void GC::set_clip(Bitmap* mask) {
  gdk_gc_set_clip_mask(gdk_gc(), mask ? mask->gdk_pixmap() : nullptr);
}

// A null region resets clipping to none.
void GC::unset_clip() {
  gdk_gc_set_clip_region(gdk_gc(), nullptr);
}

void GC::set_subwindow_mode(SubwindowMode mode) {
  gdk_gc_set_subwindow(gdk_gc(), static_cast<GdkSubwindowMode>(mode));
}

void GC::set_tile_stipple_origin(int x, int y) {
  gdk_gc_set_ts_origin(gdk_gc(), x, y);
}

// GDK sets both coordinates at once, so the other one is read back from the GC: with the origin at
// (3, 4), x = 10 gives (10, 4).
void GC::set_tile_stipple_x_origin(int x) {
  set_tile_stipple_origin(x, gdk_gc()->ts_y_origin);
}

void GC::set_tile_stipple_y_origin(int y) {
  set_tile_stipple_origin(gdk_gc()->ts_x_origin, y);
}

void GC::set_clip_origin(int x, int y) {
  gdk_gc_set_clip_origin(gdk_gc(), x, y);
}

void GC::set_clip_x_origin(int x) {
  set_clip_origin(x, gdk_gc()->clip_y_origin);
}

void GC::set_clip_y_origin(int y) {
  set_clip_origin(gdk_gc()->clip_x_origin, y);
}

void GC::set_graphics_exposures(bool exposures) {
  gdk_gc_set_exposures(gdk_gc(), exposures);
}

// GDK's own line call wants width, style, cap and join together. A fresh Values with a single bit
// set changes the width and leaves the other three as they are.
void GC::set_line_width(int width) {
  Values values;
  values.set_line_width(width);
  set_values(values);
}

void GC::set_line_style(LineStyle style) {
  Values values;
  values.set_line_style(style);
  set_values(values);
}

void GC::set_cap_style(CapStyle style) {
  Values values;
  values.set_cap_style(style);
  set_values(values);
}

void GC::set_join_style(JoinStyle style) {
  Values values;
  values.set_join_style(style);
  set_values(values);
}

void GC::set_dashes(int dash_offset, const gint8* dash_list, unsigned int n) {
  gdk_gc_set_dashes(gdk_gc(), dash_offset, const_cast<gint8*>(dash_list), static_cast<gint>(n));
}

void GC::set_dashes(int dash_offset, const std::vector<gint8>& dash_list) {
  if (dash_list.empty()) {
    Orva::Private::log_assertion_failed(
        Private::log_domain, "gc", 577,
        "void Orva::Gdk::GC::set_dashes (int, const std::vector<gint8> &)", "!dash_list.empty ()");
    return;
  }
  // The pointer overload casts away const, so GDK gets the buffer of a copy and not the caller's
  // vector.
  std::vector<gint8> copy(dash_list);
  set_dashes(dash_offset, copy.data(), static_cast<unsigned int>(copy.size()));
}

namespace Private {
// This is the type that GCClass::get_wrapper creates around an existing GdkGC.
ConcreteGC::~ConcreteGC() {}
}  // namespace Private

}  // namespace Gdk
}  // namespace Orva
