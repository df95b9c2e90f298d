/*
 * Checks the proxy for GDK's graphics context and its Values record, from bookkeeping up to drawn
 * pixels. The early tests read the mask that setters and unsetters leave behind; later ones follow
 * who holds references to the tile, stipple and clip mask pixmaps, usually against a count taken
 * before the step under test. The fixture gives each of its tests a fresh target, tile and depth-1
 * mask. RecordingGC then shows GDK's own calls arriving in C++ overrides, and the last tests draw
 * into the target and read single pixels back through an image.
 */
#include <orva/gdk/bitmap.h>
#include <orva/gdk/color.h>
#include <orva/gdk/colormap.h>
#include <orva/gdk/gc.h>
#include <orva/gdk/image.h>
#include <orva/gdk/pixmap.h>
#include <orva/gdk/region.h>

#include <cstring>

#include "gdk_test_display.h"
#include "log-capture.h"

namespace Gdk = Orva::Gdk;
using orva_gdk_test::ref_count;
using testing_support::LogCapture;

namespace {

// Owns a proxy the way a user of the library does: ref() and sink() on the
// floating proxy, unref() at the end.
template <typename T>
class Owned {
 public:
  // The order matters: a new proxy's only reference is the floating one, so ref() takes the count
  // from 1 to 2 and sink() brings it back to 1. Sinking first would drop the last reference and
  // end the object before ref() ran.
  explicit Owned(T* object) : object_(object) {
    object_->ref();
    object_->sink();
  }
  ~Owned() { object_->unref(); }
  // A copy would call unref() a second time for the single reference taken in the constructor.
  Owned(const Owned&) = delete;
  Owned& operator=(const Owned&) = delete;
  T* get() const { return object_; }
  T* operator->() const { return object_; }

 private:
  T* object_;
};

// Tells when a GObject is finalised.
class FinalisedFlag {
 public:
  // GObject stores the address of object_ and writes null there when the object goes away, so the
  // flag must stay where it is while the object lives.
  explicit FinalisedFlag(gpointer object) : object_(object) {
    g_object_add_weak_pointer(G_OBJECT(object), &object_);
  }
  ~FinalisedFlag() {
    // Needed when the object outlives the flag: GObject would otherwise write later into memory
    // that no longer belongs to it. Once object_ is null the registration is already spent.
    if (object_) g_object_remove_weak_pointer(G_OBJECT(object_), &object_);
  }
  bool finalised() const { return object_ == nullptr; }

 private:
  // Serves as both the watched address and the answer: non-null while the object lives, null
  // afterwards.
  gpointer object_;
};

// Pixmaps made at this depth match the system colormap, so pixels read back from them can be
// compared with the pixel values that colormap allocates.
int screen_depth() {
  return gdk_visual_get_system()->depth;
}

// A depth-1 pixmap made by GDK gets a Bitmap proxy from the factory: floating,
// holding the only reference.
Gdk::Bitmap* new_bitmap(int width, int height) {
  // With no drawable to copy a depth from, GDK needs the explicit depth, here 1.
  GdkPixmap* raw = gdk_pixmap_new(nullptr, width, height, 1);
  return dynamic_cast<Gdk::Bitmap*>(Orva::Object::wrap(G_OBJECT(raw)));
}

// The mask grows by one bit for each value set: 0x1 for the foreground, 0x2 more for the
// background makes 0x3, and 0x8 for the function makes 0xB. Bit 0x4, the font, stays clear because
// nothing here sets it.
TEST(GCValuesTest, MaskFollowsSettersAndUnsetters) {
  Gdk::GC::Values v;
  EXPECT_EQ(v.gdk_gc_values_mask(), 0u);
  v.set_foreground(Gdk::Color(1, 2, 3));
  EXPECT_EQ(v.gdk_gc_values_mask(), 0x1u);
  v.set_background(Gdk::Color(4, 5, 6));
  EXPECT_EQ(v.gdk_gc_values_mask(), 0x3u);
  v.set_function(Gdk::XOR);
  EXPECT_EQ(v.gdk_gc_values_mask(), 0xBu);
  EXPECT_EQ(v.foreground(), Gdk::Color(1, 2, 3));
  EXPECT_EQ(v.function(), Gdk::XOR);

  Gdk::GC::Values o;
  o.set_tile_stipple_origin(3, 4);
  EXPECT_EQ(o.gdk_gc_values_mask(), 0x600u);
  // Setting the origin marks both coordinates, 0x200 and 0x400. Unsetting x leaves 0x400, yet the
  // 3 stays readable, so only the mask tells whether a plain value counts.
  o.unset_tile_stipple_x_origin();
  EXPECT_EQ(o.gdk_gc_values_mask(), 0x400u);
  EXPECT_EQ(o.tile_stipple_x_origin(), 3);
  EXPECT_EQ(o.tile_stipple_y_origin(), 4);

  // Every plain value: its bit, its value, and unsetting clears only the bit.
  struct Case {
    // Used for the trace, so a failure inside the shared loop names the value it concerns.
    const char* name;
    unsigned int bit;
    void (*set)(Gdk::GC::Values&);
    void (*unset)(Gdk::GC::Values&);
    // Runs twice per case, after setting and after unsetting, because a plain value has to survive
    // the loss of its bit.
    bool (*check)(const Gdk::GC::Values&);
  };
  // The lambdas capture nothing, which is what lets them convert to the plain function pointers in
  // Case.
  const Case cases[] = {
      {"fill", 0x10, [](Gdk::GC::Values& v) { v.set_fill(Gdk::STIPPLED); },
       [](Gdk::GC::Values& v) { v.unset_fill(); },
       [](const Gdk::GC::Values& v) { return v.fill() == Gdk::STIPPLED; }},
      {"subwindow", 0x100, [](Gdk::GC::Values& v) { v.set_subwindow_mode(Gdk::INCLUDE_INFERIORS); },
       [](Gdk::GC::Values& v) { v.unset_subwindow_mode(); },
       [](const Gdk::GC::Values& v) { return v.subwindow_mode() == Gdk::INCLUDE_INFERIORS; }},
      {"clip x", 0x800, [](Gdk::GC::Values& v) { v.set_clip_x_origin(7); },
       [](Gdk::GC::Values& v) { v.unset_clip_x_origin(); },
       [](const Gdk::GC::Values& v) { return v.clip_x_origin() == 7; }},
      {"clip y", 0x1000, [](Gdk::GC::Values& v) { v.set_clip_y_origin(8); },
       [](Gdk::GC::Values& v) { v.unset_clip_y_origin(); },
       [](const Gdk::GC::Values& v) { return v.clip_y_origin() == 8; }},
      {"exposures", 0x2000, [](Gdk::GC::Values& v) { v.set_graphics_exposures(true); },
       [](Gdk::GC::Values& v) { v.unset_graphics_exposures(); },
       [](const Gdk::GC::Values& v) { return v.graphics_exposures(); }},
      {"line width", 0x4000, [](Gdk::GC::Values& v) { v.set_line_width(5); },
       [](Gdk::GC::Values& v) { v.unset_line_width(); },
       [](const Gdk::GC::Values& v) { return v.line_width() == 5; }},
      {"line style", 0x8000, [](Gdk::GC::Values& v) { v.set_line_style(Gdk::LINE_ON_OFF_DASH); },
       [](Gdk::GC::Values& v) { v.unset_line_style(); },
       [](const Gdk::GC::Values& v) { return v.line_style() == Gdk::LINE_ON_OFF_DASH; }},
      {"cap style", 0x10000, [](Gdk::GC::Values& v) { v.set_cap_style(Gdk::CAP_ROUND); },
       [](Gdk::GC::Values& v) { v.unset_cap_style(); },
       [](const Gdk::GC::Values& v) { return v.cap_style() == Gdk::CAP_ROUND; }},
      {"join style", 0x20000, [](Gdk::GC::Values& v) { v.set_join_style(Gdk::JOIN_BEVEL); },
       [](Gdk::GC::Values& v) { v.unset_join_style(); },
       [](const Gdk::GC::Values& v) { return v.join_style() == Gdk::JOIN_BEVEL; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh record per case, so the mask can be compared for equality with one bit instead of
    // being tested for it.
    Gdk::GC::Values values;
    c.set(values);
    EXPECT_EQ(values.gdk_gc_values_mask(), c.bit);
    EXPECT_TRUE(c.check(values));
    c.unset(values);
    EXPECT_EQ(values.gdk_gc_values_mask(), 0u);
    EXPECT_TRUE(c.check(values));
  }
}

// Holds the pixmaps through Owned, so they outlive the Values and GC objects that a test body
// creates. Tests can therefore compare counts after those objects are gone and still use the
// proxies.
class GCTest : public ::testing::Test {
 protected:
  // The mask comes from new_bitmap() and not from the Pixmap constructor because stipples and clip
  // masks are handled as Bitmap proxies, which the factory supplies for a depth-1 pixmap.
  GCTest()
      : target_(new Gdk::Pixmap(16, 16, screen_depth())),
        tile_(new Gdk::Pixmap(4, 4, screen_depth())),
        mask_(new_bitmap(4, 4)) {}

  Owned<Gdk::Pixmap> target_;
  Owned<Gdk::Pixmap> tile_;
  Owned<Gdk::Bitmap> mask_;
};

TEST_F(GCTest, ValuesHoldOneReferencePerPresentPixmap) {
  GObject* tile = tile_->g_object();
  // Whatever the fixture already holds is part of this baseline, so later counts show only what
  // the records add.
  const guint base = ref_count(tile);
  {
    Gdk::GC::Values v;
    v.set_tile(tile_.get());
    EXPECT_EQ(ref_count(tile), base + 1);
    v.set_tile(tile_.get());  // the same pixmap again: still one reference
    EXPECT_EQ(ref_count(tile), base + 1);
    EXPECT_EQ(v.tile(), tile_.get());
    EXPECT_EQ(v.gdk_gc_values_mask(), 0x20u);

    Gdk::GC::Values copy(v);
    EXPECT_EQ(ref_count(tile), base + 2);
    Gdk::GC::Values assigned;
    assigned.set_stipple(mask_.get());
    // Three records now hold the tile: v, copy and assigned, hence base + 3. The mask bit 0x40 of
    // the old stipple has to disappear too, leaving 0x20 alone.
    assigned = v;  // drops its stipple, takes the tile
    EXPECT_EQ(ref_count(tile), base + 3);
    EXPECT_EQ(assigned.gdk_gc_values_mask(), 0x20u);
    // Self-assignment must leave the count alone; releasing the old pixmap before taking the new
    // one would be risky when they are the same object.
    assigned = assigned;
    EXPECT_EQ(ref_count(tile), base + 3);

    copy.unset_tile();
    EXPECT_EQ(ref_count(tile), base + 2);
    // Unlike a plain value, an unset pixmap is not left readable: the record has given up its
    // reference, so the pointer is cleared along with the bit.
    EXPECT_EQ(copy.tile(), nullptr);
    EXPECT_EQ(copy.gdk_gc_values()->tile, nullptr);
    EXPECT_EQ(copy.gdk_gc_values_mask(), 0u);
    copy.unset_tile();  // nothing left to release
    EXPECT_EQ(ref_count(tile), base + 2);
  }
  // The copy released its reference on unsetting; the destructors of v and assigned give back the
  // other two.
  EXPECT_EQ(ref_count(tile), base);
}

TEST_F(GCTest, NullPixmapIsRefusedAndTheHeldOneKept) {
  Gdk::GC::Values v;
  v.set_tile(tile_.get());
  LogCapture log("Orva::Gdk");
  v.set_tile(nullptr);
  v.set_stipple(nullptr);
  v.set_clip_mask(nullptr);
  // One critical message for each refused setter. A refusal changes nothing in the record, which
  // is why the tile set earlier and its single mask bit are still there below.
  ASSERT_EQ(log.entries().size(), 3u);
  for (const auto& entry : log.entries()) {
    EXPECT_EQ(entry.level, G_LOG_LEVEL_CRITICAL);
    EXPECT_NE(entry.message.find("assertion `pixmap != 0' failed"), std::string::npos);
  }
  EXPECT_EQ(v.tile(), tile_.get());
  EXPECT_EQ(v.gdk_gc_values_mask(), unsigned(GDK_GC_TILE));
}

TEST_F(GCTest, ValuesOwnAFloatingPixmapHandedOver) {
  Gdk::Pixmap* floating = new Gdk::Pixmap(4, 4, screen_depth());
  FinalisedFlag flag(floating->g_object());
  {
    Gdk::GC::Values v;
    // Handing over a floating pixmap turns its floating reference into the record's own, so the
    // count stays at 1 and the test has nothing to unref.
    v.set_tile(floating);
    EXPECT_FALSE(floating->floating());
    EXPECT_EQ(ref_count(floating->g_object()), 1u);
    Gdk::GC::Values copy(v);
    EXPECT_FALSE(flag.finalised());
  }
  // The copy held a second reference, so the pixmap goes only after both records have left the
  // scope.
  EXPECT_TRUE(flag.finalised());
}

TEST_F(GCTest, FillFromGdkRecordCountsPresentPixmaps) {
  GdkGCValues record;
  // Zeroing makes the three pixmap pointers null, which the next fill depends on.
  std::memset(&record, 0, sizeof record);
  Gdk::GC::Values v;
  v.fill_from_gdk_gc_values(&record);
  // Without a mask argument the 18 value bits, 0x3FFFF, count as present, except the tile, stipple
  // and clip mask bits (0xE0), whose pointers are null: 0x3FFFF - 0xE0 = 0x3FF1F.
  EXPECT_EQ(v.gdk_gc_values_mask(), 0x3FF1Fu);

  GObject* stipple = mask_->g_object();
  const guint base = ref_count(stipple);
  // The raw record takes no reference of its own; the one extra count seen below belongs to v. The
  // stipple bit 0x40 turns 0x3FF1F into 0x3FF5F.
  record.stipple = GDK_PIXMAP(stipple);
  v.fill_from_gdk_gc_values(&record);
  EXPECT_EQ(v.gdk_gc_values_mask(), 0x3FF5Fu);
  EXPECT_EQ(ref_count(stipple), base + 1);
  v.fill_from_gdk_gc_values(&record);  // replaces, so still one reference
  EXPECT_EQ(ref_count(stipple), base + 1);

  // With a mask, only the named values count: the stipple is not named.
  record.tile = GDK_PIXMAP(tile_->g_object());
  // A fill replaces the whole content, so the stipple held from the previous fill is released even
  // though the raw record still points at it.
  v.fill_from_gdk_gc_values(&record, GdkGCValuesMask(GDK_GC_TILE | GDK_GC_LINE_WIDTH));
  EXPECT_EQ(v.gdk_gc_values_mask(), unsigned(GDK_GC_TILE | GDK_GC_LINE_WIDTH));
  EXPECT_EQ(ref_count(stipple), base);
  EXPECT_EQ(v.stipple(), nullptr);
  EXPECT_EQ(v.tile(), tile_.get());
}

TEST_F(GCTest, ReadingValuesBackAndWritingThemAgainIsSafe) {
  Owned<Gdk::GC> gc(target_->create_gc());
  // The width is what the test follows through the round trip: from this GC into v, from v into a
  // new GC, and from there into again.
  gc->set_line_width(4);
  gc->set_clip(mask_.get());

  Gdk::GC::Values v;
  gc->get_values(&v);
  EXPECT_EQ(v.line_width(), 4);
  // GDK reports no font; the font bit stays in the record's mask, and
  // writing the values back (directly or into a new GC) must not use it.
  EXPECT_EQ(v.gdk_gc_values()->font, nullptr);
  EXPECT_TRUE(v.gdk_gc_values_mask() & GDK_GC_FONT);
  gc->set_values(v);
  Owned<Gdk::GC> made(target_->create_gc(v));
  Gdk::GC::Values again;
  made->get_values(&again);
  EXPECT_EQ(again.line_width(), 4);
}

// GDK reports a GC's tile and stipple but never its clip mask (X cannot read
// it back), so only those two come back as held pixmaps.
TEST_F(GCTest, PixmapsReadBackAreHeldByTheRecord) {
  Owned<Gdk::GC> gc(target_->create_gc());
  gc->set_tile(tile_.get());
  gc->set_stipple(mask_.get());
  gc->set_clip(mask_.get());
  GObject* tile = tile_->g_object();
  GObject* stipple = mask_->g_object();
  // Taken after the GC was given its pixmaps, so references held on the GC's behalf are already in
  // the baseline and only the records' own show up.
  const guint tile_base = ref_count(tile);
  const guint stipple_base = ref_count(stipple);
  {
    Gdk::GC::Values v;
    gc->get_values(&v);
    // 0xE0 covers the three pixmap bits. Tile and stipple give 0x60, so this also proves that the
    // clip mask bit 0x80 is absent.
    EXPECT_EQ(v.gdk_gc_values_mask() & 0xE0u, unsigned(GDK_GC_TILE | GDK_GC_STIPPLE));
    EXPECT_EQ(v.tile(), tile_.get());
    Gdk::Bitmap* bitmap = v.stipple();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->g_object(), stipple);
    EXPECT_EQ(v.clip_mask(), nullptr);
    EXPECT_EQ(ref_count(tile), tile_base + 1);
    EXPECT_EQ(ref_count(stipple), stipple_base + 1);

    Gdk::GC::Values copy(v);
    EXPECT_EQ(ref_count(stipple), stipple_base + 2);
    v.unset_stipple();
    // The copy keeps its own reference when v lets go, so the count falls from base + 2 to base +
    // 1.
    EXPECT_EQ(ref_count(stipple), stipple_base + 1);
  }
  EXPECT_EQ(ref_count(tile), tile_base);
  EXPECT_EQ(ref_count(stipple), stipple_base);
}

TEST_F(GCTest, ValuesMadeWithPixmapsConfigureANewGC) {
  Gdk::GC::Values v;
  v.set_tile(tile_.get());
  v.set_fill(Gdk::TILED);
  v.set_clip_mask(mask_.get());
  v.set_clip_origin(2, 3);
  Owned<Gdk::GC> gc(target_->create_gc(v));
  // The clip origin is read from GDK's own structure, which shows that the values reached GDK and
  // not just the proxy.
  EXPECT_EQ(gc->gdk_gc()->clip_x_origin, 2);
  EXPECT_EQ(gc->gdk_gc()->clip_y_origin, 3);
  Gdk::GC::Values back;
  gc->get_values(&back);
  EXPECT_EQ(back.tile(), tile_.get());
  EXPECT_EQ(back.fill(), Gdk::TILED);
}

TEST_F(GCTest, SingleOriginSettersKeepTheOtherCoordinate) {
  Owned<Gdk::GC> gc(target_->create_gc());
  GdkGC* raw = gc->gdk_gc();
  // Different numbers for the two coordinates make a swap or a reset visible: (5, 6) becomes (9,
  // 6) and then (9, 1). The tile origin below follows the same steps.
  gc->set_clip_origin(5, 6);
  gc->set_clip_x_origin(9);
  EXPECT_EQ(raw->clip_x_origin, 9);
  EXPECT_EQ(raw->clip_y_origin, 6);
  gc->set_clip_y_origin(1);
  EXPECT_EQ(raw->clip_x_origin, 9);
  EXPECT_EQ(raw->clip_y_origin, 1);

  gc->set_tile_stipple_origin(5, 6);
  gc->set_tile_stipple_x_origin(9);
  EXPECT_EQ(raw->ts_x_origin, 9);
  EXPECT_EQ(raw->ts_y_origin, 6);
  gc->set_tile_stipple_y_origin(1);
  EXPECT_EQ(raw->ts_x_origin, 9);
  EXPECT_EQ(raw->ts_y_origin, 1);
}

TEST_F(GCTest, LineSettersChangeOnlyTheirValue) {
  Owned<Gdk::GC> gc(target_->create_gc());
  // GDK sets width, style, cap and join in a single call, so a setter for one could disturb the
  // others. Style and fill go first and are read only at the end, after the later setters have had
  // their chance to overwrite them.
  gc->set_line_style(Gdk::LINE_DOUBLE_DASH);
  gc->set_fill(Gdk::TILED);
  gc->set_line_width(3);
  gc->set_cap_style(Gdk::CAP_PROJECTING);
  gc->set_join_style(Gdk::JOIN_ROUND);
  gc->set_function(Gdk::INVERT);
  Gdk::GC::Values v;
  gc->get_values(&v);
  EXPECT_EQ(v.line_width(), 3);
  EXPECT_EQ(v.line_style(), Gdk::LINE_DOUBLE_DASH);
  EXPECT_EQ(v.fill(), Gdk::TILED);
  EXPECT_EQ(v.cap_style(), Gdk::CAP_PROJECTING);
  EXPECT_EQ(v.join_style(), Gdk::JOIN_ROUND);
  EXPECT_EQ(v.function(), Gdk::INVERT);
}

TEST_F(GCTest, EmptyDashListIsRefused) {
  Owned<Gdk::GC> gc(target_->create_gc());
  LogCapture log("Orva::Gdk");
  gc->set_dashes(0, std::vector<gint8>());
  ASSERT_EQ(log.entries().size(), 1u);
  EXPECT_EQ(log.entries()[0].level, G_LOG_LEVEL_CRITICAL);
  // The expected text contains the position of the failing check, so moving that check within the
  // library's source means changing this string.
  EXPECT_NE(log.entries()[0].message.find("file gc: line 577 ("), std::string::npos);
  EXPECT_NE(log.entries()[0].message.find("assertion `!dash_list.empty ()' failed"),
            std::string::npos);
  gc->set_dashes(2, std::vector<gint8>{3, 1});
  // Still the one entry from before: the valid list was accepted without a message.
  EXPECT_EQ(log.entries().size(), 1u);
}

// A GC of the library's own proxy type: GDK's class functions reach these
// overrides with GDK's records turned into Values.
class RecordingGC : public Gdk::GC {
 public:
  RecordingGC() : GC() {}
  ~RecordingGC() override {}

  // Needs tile to be set beforehand, because set_tile() refuses null with a critical message.
  void get_values_impl(Values* values) override {
    values->set_line_width(11);
    values->set_tile(tile);
  }
  // Copies out what the test needs, since the record is temporary. The tile is kept as a bare
  // pointer, valid only as long as the fixture holds the pixmap.
  void set_values_impl(const Values& values) override {
    seen_mask = values.gdk_gc_values_mask();
    seen_line_width = values.line_width();
    seen_tile = values.tile();
  }
  void set_dashes_impl(int offset, const gint8* list, unsigned int n) override {
    dash_offset = offset;
    // Copies the dashes, as the array belongs to the caller and need not outlast the call.
    dashes.assign(list, list + n);
  }

  Gdk::Pixmap* tile = nullptr;
  unsigned int seen_mask = 0;
  int seen_line_width = 0;
  Gdk::Pixmap* seen_tile = nullptr;
  int dash_offset = 0;
  std::vector<gint8> dashes;
};

TEST_F(GCTest, GdkReachesTheOverridesOfAProxyTypeGC) {
  Owned<RecordingGC> gc(new RecordingGC);
  EXPECT_TRUE(g_type_is_a(G_OBJECT_TYPE(gc->g_object()), GDK_TYPE_GC));
  // The registered type is the library's one proxy type; a C++ subclass such as RecordingGC does
  // not register another.
  EXPECT_STREQ(G_OBJECT_TYPE_NAME(gc->g_object()), "Orva_Gdk_GC");

  gc->set_line_width(3);
  EXPECT_EQ(gc->seen_mask, unsigned(GDK_GC_LINE_WIDTH));
  EXPECT_EQ(gc->seen_line_width, 3);

  // A pixmap named in GDK's mask reaches the override as a proxy, and the
  // temporary record lets go of it afterwards.
  GObject* tile = tile_->g_object();
  const guint base = ref_count(tile);
  Gdk::GC::Values values;
  values.set_tile(tile_.get());
  gc->set_values(values);
  EXPECT_EQ(gc->seen_tile, tile_.get());
  EXPECT_EQ(gc->seen_mask, unsigned(GDK_GC_TILE));
  // Held by `values` and by GDK's own note of the GC's tile; the temporary
  // record handed to the override holds nothing any more.
  EXPECT_EQ(ref_count(tile), base + 2);

  gc->tile = tile_.get();
  GdkGCValues record;
  // Asks through GDK's C function, so the answer travels from the override's Values back into a
  // raw record.
  gdk_gc_get_values(gc->gdk_gc(), &record);
  EXPECT_EQ(record.line_width, 11);
  EXPECT_EQ(record.tile, GDK_PIXMAP(tile));
  // The tile pointer in the raw record carries no reference, so the count is unchanged and the
  // caller must not unref it.
  EXPECT_EQ(ref_count(tile), base + 2);

  gc->set_dashes(5, std::vector<gint8>{4, 2, 1});
  EXPECT_EQ(gc->dash_offset, 5);
  EXPECT_EQ(gc->dashes, (std::vector<gint8>{4, 2, 1}));
}

// Reads one pixel of a drawable back through an image.
unsigned int pixel_at(Gdk::Drawable* drawable, int x, int y) {
  // The image covers just the wanted pixel, which therefore sits at (0, 0) in it.
  Owned<Gdk::Image> image(drawable->get_image(x, y, 1, 1));
  return image->pixel(0, 0);
}

TEST_F(GCTest, DrawingWithAGCChangesThePixmapsPixels) {
  Gdk::Colormap* colormap = Gdk::Colormap::system();
  Gdk::Color black("black"), red("red"), blue("blue");
  // Allocation fills in the pixel value that later comparisons use, so it has to succeed before
  // anything is drawn.
  ASSERT_TRUE(colormap->alloc_color(&black, false));
  ASSERT_TRUE(colormap->alloc_color(&red, false));
  ASSERT_TRUE(colormap->alloc_color(&blue, false));

  Gdk::GC::Values values;
  values.set_foreground(black);
  Owned<Gdk::GC> gc(target_->create_gc(values));
  target_->draw_rectangle(gc.get(), true, 0, 0, 16, 16);
  EXPECT_EQ(pixel_at(target_.get(), 5, 5), black.pixel());

  gc->set_foreground(red);
  // Covers 2 to 5 in both directions, so (3, 3) turns red while (8, 8) keeps the black of the
  // first fill.
  target_->draw_rectangle(gc.get(), true, 2, 2, 4, 4);
  EXPECT_EQ(pixel_at(target_.get(), 3, 3), red.pixel());
  EXPECT_EQ(pixel_at(target_.get(), 8, 8), black.pixel());

  // A clip rectangle limits what the next fill reaches.
  gc->set_foreground(blue);
  gc->set_clip(Gdk::Rectangle(10, 10, 2, 2));
  // Asks for the whole pixmap, but the clip admits only 10 and 11 in each direction; the red pixel
  // at (3, 3) shows that the rest was left alone.
  target_->draw_rectangle(gc.get(), true, 0, 0, 16, 16);
  EXPECT_EQ(pixel_at(target_.get(), 10, 11), blue.pixel());
  EXPECT_EQ(pixel_at(target_.get(), 3, 3), red.pixel());
  gc->unset_clip();
  // The region covers rows 14 and 15, so the line at y = 15 is drawn and the one at y = 12 is not.
  gc->set_clip(Gdk::Region(Gdk::Rectangle(0, 14, 16, 2)));
  target_->draw_line(gc.get(), 0, 15, 15, 15);
  target_->draw_line(gc.get(), 0, 12, 15, 12);
  EXPECT_EQ(pixel_at(target_.get(), 7, 15), blue.pixel());
  EXPECT_EQ(pixel_at(target_.get(), 7, 12), black.pixel());

  // XOR with the same colour twice restores the pixels.
  gc->unset_clip();
  // The clip had to go first, since (8, 8) lies outside the region and the points would not be
  // drawn.
  gc->set_function(Gdk::XOR);
  gc->set_foreground(red);
  target_->draw_point(gc.get(), 8, 8);
  EXPECT_EQ(pixel_at(target_.get(), 8, 8), black.pixel() ^ red.pixel());
  target_->draw_point(gc.get(), 8, 8);
  EXPECT_EQ(pixel_at(target_.get(), 8, 8), black.pixel());

  // Comes last because the comparisons above rely on the allocated pixel values.
  for (Gdk::Color* c : {&black, &red, &blue}) colormap->free_color(*c);
}

TEST_F(GCTest, TileFillsFromThePixmapHeldByTheGC) {
  Gdk::Colormap* colormap = Gdk::Colormap::system();
  Gdk::Color green("green"), white("white");
  ASSERT_TRUE(colormap->alloc_color(&green, false));
  ASSERT_TRUE(colormap->alloc_color(&white, false));

  Owned<Gdk::GC> tile_gc(tile_->create_gc());
  tile_gc->set_foreground(green);
  tile_->draw_rectangle(tile_gc.get(), true, 0, 0, 4, 4);

  Owned<Gdk::GC> gc(target_->create_gc());
  gc->set_foreground(white);
  target_->draw_rectangle(gc.get(), true, 0, 0, 16, 16);
  gc->set_tile(tile_.get());
  // The tile is used only in this fill mode. The foreground is still white, so green at (5, 5) can
  // come only from the tile. A tile of one colour also makes its origin irrelevant.
  gc->set_fill(Gdk::TILED);
  target_->draw_rectangle(gc.get(), true, 4, 4, 4, 4);
  EXPECT_EQ(pixel_at(target_.get(), 5, 5), green.pixel());
  EXPECT_EQ(pixel_at(target_.get(), 0, 0), white.pixel());
}

}  // namespace
