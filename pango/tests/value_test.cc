/*
 * Checks that font descriptions own separate copies and that a rectangle shares its storage with
 * the PangoRectangle view of it. The font tests change or free one description and then read
 * another, so shared ownership would show up as changed text or a use after free. The rectangle
 * test writes through the Pango pointer and reads the C++ field back.
 */
#include <gtest/gtest.h>

#include "orva/pango/font-description.h"
#include "orva/pango/rectangle.h"

using Orva::Pango::FontDescription;
using Orva::Pango::Rectangle;

TEST(FontDescription, ParsesTextAndKeepsIndependentCopies) {
  FontDescription big("Sans Bold 18");
  const PangoFontDescription* held = big.pango_font_description();
  EXPECT_STREQ(pango_font_description_get_family(held), "Sans");
  EXPECT_EQ(pango_font_description_get_weight(held), PANGO_WEIGHT_BOLD);
  // Pango stores sizes in units of 1/PANGO_SCALE point; with a scale of 1024, 18 points are 18432.
  EXPECT_EQ(pango_font_description_get_size(held), 18 * PANGO_SCALE);

  FontDescription copy(big);
  EXPECT_EQ(copy, big);
  // Equal content must still sit in two allocations.
  EXPECT_NE(copy.pango_font_description(), big.pango_font_description());

  FontDescription small("Serif 8");
  copy = small;
  EXPECT_EQ(copy.to_string(), "Serif 8");
  EXPECT_EQ(big.to_string(), "Sans Bold 18");
}

TEST(FontDescription, SetCopiesAndNullEmpties) {
  PangoFontDescription* source = pango_font_description_from_string("Monospace 10");
  FontDescription d;
  d.set(source);
  pango_font_description_free(source);  // d must not depend on it
  EXPECT_EQ(d.to_string(), "Monospace 10");

  d.set(nullptr);
  ASSERT_NE(d.pango_font_description(), nullptr);
  // An empty mask means that no field is set, which a check for a non-null pointer alone would not
  // show.
  EXPECT_EQ(pango_font_description_get_set_fields(d.pango_font_description()), 0);

  // The cast picks the PangoFontDescription overload; a bare nullptr would also fit const char*.
  FontDescription from_null(static_cast<const PangoFontDescription*>(nullptr));
  EXPECT_NE(from_null.pango_font_description(), nullptr);
}

TEST(FontDescription, SelfAssignmentAndMoveLeaveValidDescriptions) {
  FontDescription d("Sans 12");
  d.set(d.pango_font_description());
  const FontDescription& alias = d;
  d = alias;
  EXPECT_EQ(d.to_string(), "Sans 12");

  FontDescription moved(std::move(d));
  EXPECT_EQ(moved.to_string(), "Sans 12");
  EXPECT_NE(d.pango_font_description(), nullptr);  // NOLINT: moved-from stays usable
}

TEST(Rectangle, MatchesPangoRectangleInPlace) {
  PangoRectangle p{1, 2, 3, 4};
  Rectangle r(p);
  EXPECT_EQ(r, Rectangle(1, 2, 3, 4));
  r.pango_rectangle()->width = 30;
  EXPECT_EQ(r.width, 30);
  EXPECT_EQ(Rectangle(), Rectangle(0, 0, 0, 0));
}
