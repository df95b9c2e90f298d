// An owned Pango font description with value semantics: every copy holds its
// own PangoFontDescription, freed with it.
#ifndef ORVA_PANGO_FONT_DESCRIPTION_H
#define ORVA_PANGO_FONT_DESCRIPTION_H

#include <pango/pango.h>

#include <string>

namespace Orva {
namespace Pango {

class FontDescription {
 public:
  // An empty description (no family, size or style set).
  FontDescription();
  // Parses a description such as "Sans Bold 18".
  explicit FontDescription(const char* text);
  explicit FontDescription(const std::string& text);
  // Copies `description`; null gives an empty description.
  explicit FontDescription(const PangoFontDescription* description);
  FontDescription(const FontDescription& other);
  FontDescription(FontDescription&& other) noexcept;
  FontDescription& operator=(const FontDescription& other);
  FontDescription& operator=(FontDescription&& other) noexcept;
  ~FontDescription();

  // Replaces the held description by a copy of `description` (null empties it).
  void set(const PangoFontDescription* description);

  // The description held; never null, owned by this object.
  PangoFontDescription* pango_font_description() const { return description_; }

  // The description's text form, e.g. "Sans Bold 18".
  std::string to_string() const;

  bool operator==(const FontDescription& other) const;
  bool operator!=(const FontDescription& other) const { return !(*this == other); }

 private:
  PangoFontDescription* description_;
};

}  // namespace Pango
}  // namespace Orva

#endif
