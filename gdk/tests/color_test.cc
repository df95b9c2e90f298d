/*
 * Checks how Color parses names and hex specifications, what a failed parse leaves behind, and how
 * the pixel is kept apart from the red, green and blue values.
 */
#include <orva/gdk/color.h>

#include "gdk_test_display.h"
#include "log-capture.h"

namespace Gdk = Orva::Gdk;
using testing_support::LogCapture;

namespace {

TEST(ColorTest, NamesAndSpecificationsParse) {
  struct Case {
    const char* text;
    unsigned short red, green, blue;
  };
  // Short hex digits are repeated to fill 16 bits: "80" becomes 0x8080, and in "#123" the digit 1
  // becomes 0x1111.
  const Case cases[] = {
      {"red", 0xFFFF, 0, 0},
      {"#00ff80", 0, 0xFFFF, 0x8080},
      {"#123", 0x1111, 0x2222, 0x3333},
      {"white", 0xFFFF, 0xFFFF, 0xFFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Gdk::Color color(c.text);
    EXPECT_EQ(color, Gdk::Color(c.red, c.green, c.blue));
    // Parsing allocates nothing, so the pixel stays 0.
    EXPECT_EQ(color.pixel(), 0u);
    EXPECT_EQ(Gdk::Color(std::string(c.text)), color);
  }
}

TEST(ColorTest, UnknownNameWarnsOnceAndChangesNothing) {
  LogCapture log("Orva::Gdk");
  Gdk::Color fresh("no-such-colour");
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, G_LOG_LEVEL_WARNING);
  EXPECT_EQ(log.entries()[0].message, "unknown color name `no-such-colour'");
  EXPECT_EQ(fresh, Gdk::Color());

  Gdk::Color kept(1, 2, 3);
  // A failed set() must leave the old value whole, and adds a second warning to the log.
  kept.set("#zzzzzz");
  EXPECT_EQ(kept, Gdk::Color(1, 2, 3));
  EXPECT_EQ(log.entries().size(), 2u);
}

TEST(ColorTest, PixelIsNeitherComparedNorTouchedBySet) {
  // GdkColor starts with the pixel, so 42 is the pixel and 1, 2, 3 are the colour.
  GdkColor raw = {42, 1, 2, 3};
  const Gdk::Color& viewed = Gdk::Color::view(&raw);
  EXPECT_EQ(viewed.pixel(), 42u);
  EXPECT_EQ(viewed, Gdk::Color(1, 2, 3));  // pixels 42 and 0
  EXPECT_EQ(viewed.hash(), Gdk::Color(1, 2, 3).hash());

  Gdk::Color copy = viewed;
  copy.set(4, 5, 6);
  EXPECT_EQ(copy.pixel(), 42u);
  copy.set("black");
  EXPECT_EQ(copy.pixel(), 42u);
  EXPECT_EQ(copy.gdk_color()->red, 0);
  EXPECT_NE(copy, viewed);
}

}  // namespace
