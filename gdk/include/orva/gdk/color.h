// A colour value with GdkColor's layout: pixel, then red, green, blue.
#ifndef ORVA_GDK_COLOR_H
#define ORVA_GDK_COLOR_H

#include <gdk/gdk.h>

#include <string>
#include <type_traits>

namespace Orva {
namespace Gdk {

class Color {
 public:
  Color() : color_{0, 0, 0, 0} {}
  Color(unsigned short red, unsigned short green, unsigned short blue)
      : color_{0, red, green, blue} {}
  // Black (all zero) when GDK does not know the name; see set().
  explicit Color(const char* name);
  explicit Color(const std::string& name);

  // The components; the pixel stays.
  void set(unsigned short red, unsigned short green, unsigned short blue);
  // A colour name or "#rrggbb"-style description; an unknown one logs a
  // warning and leaves the colour as it was.
  void set(const char* name);
  void set(const std::string& name);

  unsigned int pixel() const { return color_.pixel; }
  unsigned short red() const { return color_.red; }
  unsigned short green() const { return color_.green; }
  unsigned short blue() const { return color_.blue; }

  // The pixel does not take part.
  bool operator==(const Color& other) const;
  bool operator!=(const Color& other) const { return !(*this == other); }
  unsigned int hash() const;

  GdkColor* gdk_color() { return &color_; }
  const GdkColor* gdk_color() const { return &color_; }
  // A GDK colour read in place (inside GC values, styles).
  static const Color& view(const GdkColor* color) { return *reinterpret_cast<const Color*>(color); }

 private:
  GdkColor color_;
};

// The GDK record is the only field and lies at offset 0.
static_assert(sizeof(Color) == sizeof(GdkColor), "Color must keep GdkColor's layout");
static_assert(std::is_standard_layout<Color>::value, "Color's record must lie at offset 0");

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_COLOR_H
