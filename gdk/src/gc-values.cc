// The value side of GC::Values: setters, pixmap getters and the mask that
// goes to GDK. Copying and filling from GDK's records is in gc.cc.
#include <orva/gdk/bitmap.h>
#include <orva/gdk/gc.h>
#include <orva/gdk/pixmap.h>
#include <orva/gdk/wrap-cast.h>

#include "private-util.h"

namespace Orva {
namespace Gdk {

namespace {

// Stores `pixmap` in `field` under `bit`, holding one reference on it. The
// new reference is taken before the old one goes, so handing a record the
// pixmap it already holds (perhaps its only owner) keeps the pixmap alive.
void hold_pixmap(GdkPixmap** field, unsigned int* mask, unsigned int bit, Pixmap* pixmap) {
  // The record stores the GObject and not the proxy, so the getters have to wrap it again.
  GObject* object = pixmap->g_object();
  g_object_ref(object);
  // A set bit together with a non-null field means that the record owns one reference. The pointer
  // alone proves nothing, so both are tested before releasing.
  if ((*mask & bit) && *field) g_object_unref(*field);
  *field = GDK_PIXMAP(object);
  *mask |= bit;
  // Comes last, when the record already has its own reference on the object.
  pixmap->sink();
}

// Bit and field are cleared together, so a second call finds nothing to release.
void drop_pixmap(GdkPixmap** field, unsigned int* mask, unsigned int bit) {
  if ((*mask & bit) && *field) g_object_unref(*field);
  *mask &= ~bit;
  *field = nullptr;
}

// Gives null both when the bit is clear and when the bit is set with a null pixmap; callers cannot
// tell these two cases apart.
template <typename T>
T* pixmap_value(GdkPixmap* field, unsigned int mask, unsigned int bit) {
  return (mask & bit) && field ? Private::wrap_borrowed<T>(field) : nullptr;
}

// Returns true when the setter must give up, which leaves the record unchanged. The line comes
// from the caller so that the message points at the setter and not at this helper.
bool refuse_null(const void* pixmap, int line, const char* function) {
  if (pixmap != nullptr) return false;
  Orva::Private::log_assertion_failed(Private::log_domain, "gc", line, function, "pixmap != 0");
  return true;
}

}  // namespace

// The colour is copied by value, so the record does not depend on the Color afterwards.
void GC::Values::set_foreground(const Color& color) {
  values_.foreground = *color.gdk_color();
  mask_ |= GDK_GC_FOREGROUND;
}

void GC::Values::set_background(const Color& color) {
  values_.background = *color.gdk_color();
  mask_ |= GDK_GC_BACKGROUND;
}

// The number is passed through as it is, so Function must use the same values as GdkFunction; the
// other enum setters rely on the same match.
void GC::Values::set_function(Function function) {
  values_.function = static_cast<GdkFunction>(function);
  mask_ |= GDK_GC_FUNCTION;
}

void GC::Values::set_fill(Fill fill) {
  values_.fill = static_cast<GdkFill>(fill);
  mask_ |= GDK_GC_FILL;
}

void GC::Values::set_tile(Pixmap* tile) {
  if (refuse_null(tile, __LINE__, "void Orva::Gdk::GC::Values::set_tile (Orva::Gdk::Pixmap *)"))
    return;
  hold_pixmap(&values_.tile, &mask_, GDK_GC_TILE, tile);
}

Pixmap* GC::Values::tile() const {
  return pixmap_value<Pixmap>(values_.tile, mask_, GDK_GC_TILE);
}

// Takes the tile out of the record, so applying the record leaves a GC's current tile alone. To
// clear the tile of a GC itself, GC::set_tile takes null.
void GC::Values::unset_tile() {
  drop_pixmap(&values_.tile, &mask_, GDK_GC_TILE);
}

void GC::Values::set_stipple(Bitmap* stipple) {
  if (refuse_null(stipple, __LINE__,
                  "void Orva::Gdk::GC::Values::set_stipple (Orva::Gdk::Bitmap *)"))
    return;
  hold_pixmap(&values_.stipple, &mask_, GDK_GC_STIPPLE, stipple);
}

Bitmap* GC::Values::stipple() const {
  return pixmap_value<Bitmap>(values_.stipple, mask_, GDK_GC_STIPPLE);
}

void GC::Values::unset_stipple() {
  drop_pixmap(&values_.stipple, &mask_, GDK_GC_STIPPLE);
}

void GC::Values::set_clip_mask(Bitmap* clip_mask) {
  if (refuse_null(clip_mask, __LINE__,
                  "void Orva::Gdk::GC::Values::set_clip_mask (Orva::Gdk::Bitmap *)"))
    return;
  hold_pixmap(&values_.clip_mask, &mask_, GDK_GC_CLIP_MASK, clip_mask);
}

Bitmap* GC::Values::clip_mask() const {
  return pixmap_value<Bitmap>(values_.clip_mask, mask_, GDK_GC_CLIP_MASK);
}

void GC::Values::unset_clip_mask() {
  drop_pixmap(&values_.clip_mask, &mask_, GDK_GC_CLIP_MASK);
}

void GC::Values::set_subwindow_mode(SubwindowMode mode) {
  values_.subwindow_mode = static_cast<GdkSubwindowMode>(mode);
  mask_ |= GDK_GC_SUBWINDOW;
}

// Both origin bits end up set. Using just one of the two setters leaves the other coordinate out
// of the mask, and the GC then keeps its own value for it.
void GC::Values::set_tile_stipple_origin(int x, int y) {
  set_tile_stipple_x_origin(x);
  set_tile_stipple_y_origin(y);
}

void GC::Values::set_tile_stipple_x_origin(int x) {
  values_.ts_x_origin = x;
  mask_ |= GDK_GC_TS_X_ORIGIN;
}

void GC::Values::set_tile_stipple_y_origin(int y) {
  values_.ts_y_origin = y;
  mask_ |= GDK_GC_TS_Y_ORIGIN;
}

void GC::Values::set_clip_origin(int x, int y) {
  set_clip_x_origin(x);
  set_clip_y_origin(y);
}

void GC::Values::set_clip_x_origin(int x) {
  values_.clip_x_origin = x;
  mask_ |= GDK_GC_CLIP_X_ORIGIN;
}

void GC::Values::set_clip_y_origin(int y) {
  values_.clip_y_origin = y;
  mask_ |= GDK_GC_CLIP_Y_ORIGIN;
}

void GC::Values::set_graphics_exposures(bool exposures) {
  values_.graphics_exposures = exposures ? 1 : 0;
  mask_ |= GDK_GC_EXPOSURES;
}

void GC::Values::set_line_width(int width) {
  values_.line_width = width;
  mask_ |= GDK_GC_LINE_WIDTH;
}

void GC::Values::set_line_style(LineStyle style) {
  values_.line_style = static_cast<GdkLineStyle>(style);
  mask_ |= GDK_GC_LINE_STYLE;
}

void GC::Values::set_cap_style(CapStyle style) {
  values_.cap_style = static_cast<GdkCapStyle>(style);
  mask_ |= GDK_GC_CAP_STYLE;
}

void GC::Values::set_join_style(JoinStyle style) {
  values_.join_style = static_cast<GdkJoinStyle>(style);
  mask_ |= GDK_GC_JOIN_STYLE;
}

// Drops the font bit while the font is null, without touching mask_. A record filled from a GC
// with no pixmaps and no font has mask_ 0x3FF1F; the font bit is 0x4, so GDK is given 0x3FF1B.
GdkGCValuesMask GC::Values::gdk_gc_values_call_mask() const {
  unsigned int mask = mask_;
  if (values_.font == nullptr) mask &= ~unsigned(GDK_GC_FONT);
  return static_cast<GdkGCValuesMask>(mask);
}

}  // namespace Gdk
}  // namespace Orva
