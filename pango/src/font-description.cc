/*
 * Gives each object sole ownership of one heap-allocated PangoFontDescription. Every constructor
 * stores a non-null description, which lets the copy, the text conversion, the comparison and the
 * destructor use the pointer without testing it. Copy assignment goes through set(), which copies
 * and then frees the old description, while move assignment only exchanges pointers.
 */
#include "orva/pango/font-description.h"

#include <utility>

namespace Orva {
namespace Pango {

namespace {
PangoFontDescription* copy_or_new(const PangoFontDescription* description) {
  return description ? pango_font_description_copy(description) : pango_font_description_new();
}
}  // namespace

FontDescription::FontDescription() : description_(pango_font_description_new()) {}

// Null text is parsed as an empty string. The std::string constructor delegates here, so its text
// ends at the first NUL character.
FontDescription::FontDescription(const char* text)
    : description_(pango_font_description_from_string(text ? text : "")) {}

FontDescription::FontDescription(const std::string& text) : FontDescription(text.c_str()) {}

FontDescription::FontDescription(const PangoFontDescription* description)
    : description_(copy_or_new(description)) {}

FontDescription::FontDescription(const FontDescription& other)
    : description_(pango_font_description_copy(other.description_)) {}

// A moved-from description stays usable: it is left empty, never null.
FontDescription::FontDescription(FontDescription&& other) noexcept
    : description_(std::exchange(other.description_, pango_font_description_new())) {}

FontDescription& FontDescription::operator=(const FontDescription& other) {
  if (this != &other) set(other.description_);
  return *this;
}

FontDescription& FontDescription::operator=(FontDescription&& other) noexcept {
  // The previous description passes to `other` and is freed with it. Moving an object onto itself
  // changes nothing.
  std::swap(description_, other.description_);
  return *this;
}

FontDescription::~FontDescription() { pango_font_description_free(description_); }

void FontDescription::set(const PangoFontDescription* description) {
  if (description == description_) return;
  PangoFontDescription* replacement = copy_or_new(description);
  // The old description goes only after the copy exists, so the member never points at freed
  // memory.
  pango_font_description_free(description_);
  description_ = replacement;
}

std::string FontDescription::to_string() const {
  char* text = pango_font_description_to_string(description_);
  std::string result(text ? text : "");
  // Pango hands over ownership of the text, so it is released once its characters are in the
  // std::string.
  g_free(text);
  return result;
}

bool FontDescription::operator==(const FontDescription& other) const {
  return pango_font_description_equal(description_, other.description_);
}

}  // namespace Pango
}  // namespace Orva
