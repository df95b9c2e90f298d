// Graphics contexts: the drawing parameters every drawing operation takes.
#ifndef ORVA_GDK_GC_H
#define ORVA_GDK_GC_H

#include <gdk/gdk.h>
#include <orva/base/object.h>
#include <orva/gdk/color.h>
#include <orva/gdk/gc-enums.h>

#include <vector>

namespace Orva {
namespace Gdk {

class Bitmap;
class Pixmap;
class Rectangle;
class Region;

namespace Private {
class GCClass;
}

class GC : public Orva::Object {
 public:
  typedef Private::GCClass Record;
  // GDK's values record with a presence mask. While the tile, stipple or
  // clip-mask bit is set and its pointer is not null, the record holds one
  // reference on that pixmap.
  class Values {
   public:
    Values();
    Values(const Values& other);
    Values& operator=(const Values& other);
    ~Values();

    // Each setter stores its value and sets its bit; each unsetter clears the
    // bit (and lets go of a pixmap) but leaves a plain value in place. The
    // getters return what is stored, whatever the mask says; the pixmap
    // getters give null while their bit is clear.
    void set_foreground(const Color& color);
    const Color& foreground() const { return Color::view(&values_.foreground); }
    void unset_foreground() { mask_ &= ~unsigned(GDK_GC_FOREGROUND); }
    void set_background(const Color& color);
    const Color& background() const { return Color::view(&values_.background); }
    void unset_background() { mask_ &= ~unsigned(GDK_GC_BACKGROUND); }
    void set_function(Function function);
    Function function() const { return static_cast<Function>(values_.function); }
    void unset_function() { mask_ &= ~unsigned(GDK_GC_FUNCTION); }
    void set_fill(Fill fill);
    Fill fill() const { return static_cast<Fill>(values_.fill); }
    void unset_fill() { mask_ &= ~unsigned(GDK_GC_FILL); }

    // The pixmap setters take a reference and sink the proxy, so a floating
    // pixmap made with new is owned by the record from then on. The
    // argument must not be null; use the unsetter instead.
    void set_tile(Pixmap* tile);
    Pixmap* tile() const;
    void unset_tile();
    void set_stipple(Bitmap* stipple);
    Bitmap* stipple() const;
    void unset_stipple();
    void set_clip_mask(Bitmap* clip_mask);
    Bitmap* clip_mask() const;
    void unset_clip_mask();

    void set_subwindow_mode(SubwindowMode mode);
    SubwindowMode subwindow_mode() const {
      return static_cast<SubwindowMode>(values_.subwindow_mode);
    }
    void unset_subwindow_mode() { mask_ &= ~unsigned(GDK_GC_SUBWINDOW); }
    void set_tile_stipple_origin(int x, int y);
    void set_tile_stipple_x_origin(int x);
    void set_tile_stipple_y_origin(int y);
    int tile_stipple_x_origin() const { return values_.ts_x_origin; }
    int tile_stipple_y_origin() const { return values_.ts_y_origin; }
    void unset_tile_stipple_x_origin() { mask_ &= ~unsigned(GDK_GC_TS_X_ORIGIN); }
    void unset_tile_stipple_y_origin() { mask_ &= ~unsigned(GDK_GC_TS_Y_ORIGIN); }
    void set_clip_origin(int x, int y);
    void set_clip_x_origin(int x);
    void set_clip_y_origin(int y);
    int clip_x_origin() const { return values_.clip_x_origin; }
    int clip_y_origin() const { return values_.clip_y_origin; }
    void unset_clip_x_origin() { mask_ &= ~unsigned(GDK_GC_CLIP_X_ORIGIN); }
    void unset_clip_y_origin() { mask_ &= ~unsigned(GDK_GC_CLIP_Y_ORIGIN); }
    void set_graphics_exposures(bool exposures);
    bool graphics_exposures() const { return values_.graphics_exposures != 0; }
    void unset_graphics_exposures() { mask_ &= ~unsigned(GDK_GC_EXPOSURES); }
    void set_line_width(int width);
    int line_width() const { return values_.line_width; }
    void unset_line_width() { mask_ &= ~unsigned(GDK_GC_LINE_WIDTH); }
    void set_line_style(LineStyle style);
    LineStyle line_style() const { return static_cast<LineStyle>(values_.line_style); }
    void unset_line_style() { mask_ &= ~unsigned(GDK_GC_LINE_STYLE); }
    void set_cap_style(CapStyle style);
    CapStyle cap_style() const { return static_cast<CapStyle>(values_.cap_style); }
    void unset_cap_style() { mask_ &= ~unsigned(GDK_GC_CAP_STYLE); }
    void set_join_style(JoinStyle style);
    JoinStyle join_style() const { return static_cast<JoinStyle>(values_.join_style); }
    void unset_join_style() { mask_ &= ~unsigned(GDK_GC_JOIN_STYLE); }

    GdkGCValues* gdk_gc_values() const { return &values_; }
    GdkGCValuesMask gdk_gc_values_mask() const { return static_cast<GdkGCValuesMask>(mask_); }
    // The mask to hand to GDK with gdk_gc_values(): the record's mask without
    // the font bit while there is no font. A GC's values read back carry the
    // font bit with a null font, and GDK would dereference that font.
    GdkGCValuesMask gdk_gc_values_call_mask() const;

    // Reads a GC's values: every value counts as present except the three
    // pixmaps, which count when not null.
    void fill_from_gdk_gc_values(GdkGCValues* values);
    // Takes values GDK hands over with a mask: only what `mask` names counts.
    void fill_from_gdk_gc_values(GdkGCValues* values, GdkGCValuesMask mask);

   private:
    void hold_pixmaps() const;
    void release_pixmaps();

    mutable GdkGCValues values_;
    unsigned int mask_;
  };

  GC(GdkGC* gc, GdkGCClass* klass);
  ~GC() override = 0;

  GdkGC* gdk_gc() const { return reinterpret_cast<GdkGC*>(g_object()); }

  void set_values(const Values& values);
  void get_values(Values* values) const;
  void set_foreground(const Color& color);
  void set_background(const Color& color);
  void set_function(Function function);
  void set_fill(Fill fill);
  // Null passes null: no tile or stipple.
  void set_tile(Pixmap* tile);
  void set_stipple(Bitmap* stipple);
  void set_clip(const Rectangle& rectangle);
  void set_clip(const Region& region);
  // Null passes null: no clip mask.
  void set_clip(Bitmap* mask);
  void unset_clip();
  void set_subwindow_mode(SubwindowMode mode);
  // The single-coordinate setters keep the GC's current other coordinate.
  void set_tile_stipple_origin(int x, int y);
  void set_tile_stipple_x_origin(int x);
  void set_tile_stipple_y_origin(int y);
  void set_clip_origin(int x, int y);
  void set_clip_x_origin(int x);
  void set_clip_y_origin(int y);
  void set_graphics_exposures(bool exposures);
  void set_line_width(int width);
  void set_line_style(LineStyle style);
  void set_cap_style(CapStyle style);
  void set_join_style(JoinStyle style);
  void set_dashes(int dash_offset, const gint8* dash_list, unsigned int n);
  // An empty list is refused: the GC keeps its dashes.
  void set_dashes(int dash_offset, const std::vector<gint8>& dash_list);

  // GDK's class functions, redirected here for GCs of the proxy type.
  virtual void get_values_impl(Values* values);
  virtual void set_values_impl(const Values& values);
  virtual void set_dashes_impl(int dash_offset, const gint8* dash_list, unsigned int n);

 protected:
  // A GC of the proxy type "Orva_Gdk_GC", for subclasses that draw in their own way.
  GC();

 private:
  GdkGCClass* gdk_original_class() const { return reinterpret_cast<GdkGCClass*>(original_class()); }
};

namespace Private {

// The proxy of every GC that GDK makes.
class ConcreteGC : public GC {
 public:
  ConcreteGC(GdkGC* gc, GdkGCClass* klass) : GC(gc, klass) {}
  ~ConcreteGC() override;
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_GC_H
