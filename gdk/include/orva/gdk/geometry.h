// Window geometry hints with GdkGeometry's layout. The hint mask lies where
// GdkGeometry keeps its window gravity; no setter sets GDK's gravity bit, so
// GDK never reads that word.
#ifndef ORVA_GDK_GEOMETRY_H
#define ORVA_GDK_GEOMETRY_H

#include <gdk/gdk.h>

#include <cstddef>

namespace Orva {
namespace Gdk {

// Each setter stores its numbers and sets its bit in the mask; each unsetter clears the bit alone,
// so the getters go on returning the old numbers. A stored value counts only while its bit is set,
// so hand GDK gdk_geometry() together with hint_mask().
class Geometry {
 public:
  // Every value starts at zero with an empty mask, so a new object asks for no hints.
  Geometry() = default;

  void set_min_size(int width, int height) {
    min_width_ = width;
    min_height_ = height;
    mask_ |= GDK_HINT_MIN_SIZE;
  }
  void set_max_size(int width, int height) {
    max_width_ = width;
    max_height_ = height;
    mask_ |= GDK_HINT_MAX_SIZE;
  }
  void set_base_size(int width, int height) {
    base_width_ = width;
    base_height_ = height;
    mask_ |= GDK_HINT_BASE_SIZE;
  }
  // Both bounds are width divided by height: 1.5 fits a window of 300 by 200.
  void set_aspect_range(double min_aspect, double max_aspect) {
    min_aspect_ = min_aspect;
    max_aspect_ = max_aspect;
    mask_ |= GDK_HINT_ASPECT;
  }
  void set_resize_increments(int width_inc, int height_inc) {
    width_inc_ = width_inc;
    height_inc_ = height_inc;
    mask_ |= GDK_HINT_RESIZE_INC;
  }
  // Clears one bit and keeps the rest: with minimum (2) and maximum (4) set the mask is 6, and 6 &
  // ~2 leaves 4.
  void unset_min_size() { mask_ &= ~unsigned(GDK_HINT_MIN_SIZE); }
  void unset_max_size() { mask_ &= ~unsigned(GDK_HINT_MAX_SIZE); }
  void unset_base_size() { mask_ &= ~unsigned(GDK_HINT_BASE_SIZE); }
  void unset_aspect_range() { mask_ &= ~unsigned(GDK_HINT_ASPECT); }
  void unset_resize_increments() { mask_ &= ~unsigned(GDK_HINT_RESIZE_INC); }

  unsigned int hint_mask() const { return mask_; }

  int min_width() const { return min_width_; }
  int min_height() const { return min_height_; }
  int max_width() const { return max_width_; }
  int max_height() const { return max_height_; }
  int base_width() const { return base_width_; }
  int base_height() const { return base_height_; }
  int width_inc() const { return width_inc_; }
  int height_inc() const { return height_inc_; }
  double min_aspect() const { return min_aspect_; }
  double max_aspect() const { return max_aspect_; }

  // The same memory under GDK's type, not a copy, so the pointer lasts only as long as this
  // object. Writing win_gravity through it would overwrite the mask.
  GdkGeometry* gdk_geometry() { return reinterpret_cast<GdkGeometry*>(this); }
  const GdkGeometry* gdk_geometry() const { return reinterpret_cast<const GdkGeometry*>(this); }

 private:
  // The order and types of these fields follow GdkGeometry; moving or inserting one breaks the
  // cast in gdk_geometry().
  int min_width_ = 0, min_height_ = 0;
  int max_width_ = 0, max_height_ = 0;
  int base_width_ = 0, base_height_ = 0;
  int width_inc_ = 0, height_inc_ = 0;
  double min_aspect_ = 0, max_aspect_ = 0;
  unsigned int mask_ = 0;

  // Lets the checks below apply offsetof to private fields.
  friend struct GeometryLayout;
};

// GDK reads the hints from this object in place, field by field.
struct GeometryLayout {
  // With 4-byte int and 8-byte aligned double, eight ints take 32 bytes, two doubles 16 and the
  // mask 4, padded to 56. Equal size would not reveal two swapped fields, hence the offset checks
  // that follow.
  static_assert(sizeof(Geometry) == sizeof(GdkGeometry), "Geometry must have GdkGeometry's size");
  static_assert(offsetof(Geometry, min_width_) == offsetof(GdkGeometry, min_width), "min_width");
  static_assert(offsetof(Geometry, min_height_) == offsetof(GdkGeometry, min_height), "min_height");
  static_assert(offsetof(Geometry, max_width_) == offsetof(GdkGeometry, max_width), "max_width");
  static_assert(offsetof(Geometry, max_height_) == offsetof(GdkGeometry, max_height), "max_height");
  static_assert(offsetof(Geometry, base_width_) == offsetof(GdkGeometry, base_width), "base_width");
  static_assert(offsetof(Geometry, base_height_) == offsetof(GdkGeometry, base_height),
                "base_height");
  static_assert(offsetof(Geometry, width_inc_) == offsetof(GdkGeometry, width_inc), "width_inc");
  static_assert(offsetof(Geometry, height_inc_) == offsetof(GdkGeometry, height_inc), "height_inc");
  static_assert(offsetof(Geometry, min_aspect_) == offsetof(GdkGeometry, min_aspect), "min_aspect");
  static_assert(offsetof(Geometry, max_aspect_) == offsetof(GdkGeometry, max_aspect), "max_aspect");
  // The mask lies in the gravity word, which GDK reads only with
  // GDK_HINT_WIN_GRAVITY, a bit no setter sets.
  static_assert(offsetof(Geometry, mask_) == offsetof(GdkGeometry, win_gravity), "mask");
};

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_GEOMETRY_H
