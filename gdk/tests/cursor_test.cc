/*
 * Checks which GDK cursor each Cursor type produces and how copies share it. The sharing tests
 * follow GdkCursor's ref_count through construction, assignment and the end of a scope, always
 * relative to a recorded start value. The last test builds a cursor from two bitmaps and checks
 * that it leaves no reference on the source.
 */
#include <orva/gdk/bitmap.h>
#include <orva/gdk/color.h>
#include <orva/gdk/cursor.h>

#include "gdk_test_display.h"

namespace Gdk = Orva::Gdk;

namespace {

TEST(CursorTest, EachTypeMakesItsGdkCursor) {
  // Indexed by the numeric value of Cursor::Type. The -1 at index 2 fills the slot of BLANK, which
  // has no GDK cursor and is never compared with this table.
  const GdkCursorType expected[] = {
      GDK_LEFT_PTR,
      GDK_RIGHT_PTR,
      GdkCursorType(-1),
      GDK_CROSSHAIR,
      GDK_XTERM,
      GDK_WATCH,
      GDK_FLEUR,
      GDK_HAND2,
      GDK_LEFT_SIDE,
      GDK_RIGHT_SIDE,
      GDK_TOP_LEFT_CORNER,
      GDK_TOP_RIGHT_CORNER,
      GDK_BOTTOM_LEFT_CORNER,
      GDK_BOTTOM_RIGHT_CORNER,
      GDK_TOP_SIDE,
      GDK_BOTTOM_SIDE,
      GDK_SB_H_DOUBLE_ARROW,
      GDK_SB_V_DOUBLE_ARROW,
      GDK_LEFT_PTR,
  };
  for (int t = 0; t < 19; ++t) {
    SCOPED_TRACE(t);
    Gdk::Cursor cursor{Gdk::Cursor::Type(t)};
    EXPECT_EQ(cursor.type(), Gdk::Cursor::Type(t));
    if (t == Gdk::Cursor::BLANK) {
      EXPECT_EQ(cursor.gdk_cursor(), nullptr);
    } else {
      ASSERT_NE(cursor.gdk_cursor(), nullptr);
      EXPECT_EQ(gdk_cursor_get_cursor_type(cursor.gdk_cursor()), expected[t]);
    }
  }

  // A value beyond the table is kept as the type, but the arrow is used as its GDK cursor.
  Gdk::Cursor out_of_range{Gdk::Cursor::Type(25)};
  EXPECT_EQ(out_of_range.type(), Gdk::Cursor::Type(25));
  EXPECT_EQ(gdk_cursor_get_cursor_type(out_of_range.gdk_cursor()), GDK_LEFT_PTR);

  Gdk::Cursor from_gdk(GDK_PENCIL);
  EXPECT_EQ(from_gdk.type(), Gdk::Cursor::OTHER);
  EXPECT_EQ(gdk_cursor_get_cursor_type(from_gdk.gdk_cursor()), GDK_PENCIL);
}

// GDK keeps cursors of its own in a per-display cache, so counts are
// checked relative to what the first owner leaves.
TEST(CursorTest, CopiesShareOneGdkCursor) {
  Gdk::Cursor busy(Gdk::Cursor::BUSY);
  GdkCursor* shared = busy.gdk_cursor();
  const guint base = shared->ref_count;
  {
    Gdk::Cursor copy(busy);
    EXPECT_EQ(copy.gdk_cursor(), shared);
    EXPECT_EQ(copy.type(), Gdk::Cursor::BUSY);
    EXPECT_EQ(shared->ref_count, base + 1);

    Gdk::Cursor same(busy);
    same = copy;  // the same GDK cursor: nothing changes
    // Two references beyond the base: one held by copy and one by same.
    EXPECT_EQ(shared->ref_count, base + 2);

    Gdk::Cursor hand(Gdk::Cursor::HAND);
    GdkCursor* other = hand.gdk_cursor();
    const guint other_base = other->ref_count;
    copy = hand;  // one reference moves from the old cursor to the new
    EXPECT_EQ(copy.type(), Gdk::Cursor::HAND);
    // The old cursor falls from base + 2 to base + 1, since same still holds it.
    EXPECT_EQ(shared->ref_count, base + 1);
    EXPECT_EQ(other->ref_count, other_base + 1);

    Gdk::Cursor blank(Gdk::Cursor::BLANK);
    copy = blank;
    EXPECT_EQ(copy.gdk_cursor(), nullptr);
    EXPECT_EQ(copy.type(), Gdk::Cursor::BLANK);
    // Assigning a blank cursor only releases the HAND reference; there is nothing new to take.
    EXPECT_EQ(other->ref_count, other_base);
    blank = busy;
    // Held again by two besides busy: same and now blank, which had no cursor to release.
    EXPECT_EQ(shared->ref_count, base + 2);
  }
  EXPECT_EQ(shared->ref_count, base);
}

Gdk::Bitmap* new_bitmap(int width, int height) {
  // With no drawable to take a depth from, the depth of 1 must be given. The cast succeeds only if
  // wrapping picks the Bitmap class for such a pixmap.
  GdkPixmap* raw = gdk_pixmap_new(nullptr, width, height, 1);
  Gdk::Bitmap* bitmap = dynamic_cast<Gdk::Bitmap*>(Orva::Object::wrap(G_OBJECT(raw)));
  // Turns the floating reference into one the caller owns and must release with unref().
  bitmap->ref();
  bitmap->sink();
  return bitmap;
}

TEST(CursorTest, PixmapCursorOwnsItsGdkCursorAndNotThePixmaps) {
  Gdk::Bitmap* source = new_bitmap(16, 16);
  Gdk::Bitmap* mask = new_bitmap(16, 16);
  const guint source_refs = G_OBJECT(source->g_object())->ref_count;
  {
    Gdk::Cursor cursor(source, mask, Gdk::Color("black"), Gdk::Color("white"), 3, 4);
    EXPECT_EQ(cursor.type(), Gdk::Cursor::OTHER);
    ASSERT_NE(cursor.gdk_cursor(), nullptr);
    EXPECT_EQ(gdk_cursor_get_cursor_type(cursor.gdk_cursor()), GDK_CURSOR_IS_PIXMAP);
    Gdk::Cursor copy(cursor);
    EXPECT_EQ(copy.gdk_cursor(), cursor.gdk_cursor());
  }
  // Both cursors are gone here, so a reference they had kept on the source would show up.
  EXPECT_EQ(G_OBJECT(source->g_object())->ref_count, source_refs);
  source->unref();
  mask->unref();
}

}  // namespace
