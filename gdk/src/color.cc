/*
 * Holds a colour in a GdkColor, set from 16-bit components or a name GDK can parse.
 */
#include "orva/gdk/color.h"

#include "private-util.h"

namespace Orva {
namespace Gdk {

Color::Color(const char* name) : color_{0, 0, 0, 0} {
  set(name);
}
Color::Color(const std::string& name) : Color(name.c_str()) {}

void Color::set(unsigned short red, unsigned short green, unsigned short blue) {
  color_.red = red;
  color_.green = green;
  color_.blue = blue;
}

void Color::set(const char* name) {
  // Parsing fills a copy, so an unknown or null name only logs a warning and keeps the old colour;
  // in the name constructor that is black (0, 0, 0).
  GdkColor parsed = color_;
  if (name && gdk_color_parse(name, &parsed)) {
    set(parsed.red, parsed.green, parsed.blue);
  } else {
    g_log(Private::log_domain, G_LOG_LEVEL_WARNING, "unknown color name `%s'",
          name ? name : "(null)");
  }
}

void Color::set(const std::string& name) {
  set(name.c_str());
}

bool Color::operator==(const Color& other) const {
  // The pixel field takes no part in equality.
  return red() == other.red() && green() == other.green() && blue() == other.blue();
}

unsigned int Color::hash() const {
  return gdk_color_hash(&color_);
}

}  // namespace Gdk
}  // namespace Orva
