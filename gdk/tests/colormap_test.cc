// Runs under two X servers: a 24-bit TrueColor screen and an 8-bit
// PseudoColor one, whose 256 cells can run out.
#include <orva/gdk/color.h>
#include <orva/gdk/colormap.h>
#include <orva/gdk/pixmap.h>
#include <orva/gdk/visual.h>

#include <algorithm>
#include <set>

#include "gdk_test_display.h"

namespace Gdk = Orva::Gdk;
using orva_gdk_test::ref_count;

namespace {

// Tells the two servers apart, so that a test can skip itself on the screen it does not suit.
bool pseudo_color() {
  return Gdk::Visual::system()->visual_type() == Gdk::Visual::PSEUDO_COLOR;
}

TEST(ColormapTest, SystemColormapIsGdksAndNeverFloating) {
  Gdk::Colormap* system = Gdk::Colormap::system();
  ASSERT_NE(system, nullptr);
  EXPECT_FALSE(system->floating());
  EXPECT_EQ(Gdk::Colormap::system(), system);
  EXPECT_EQ(system->gdk_colormap(), gdk_colormap_get_system());
  EXPECT_EQ(system->visual(), Gdk::Visual::system());
}

TEST(ColormapTest, NewColormapIsFloatingAndSinkingDropsIt) {
  Gdk::Colormap* colormap = new Gdk::Colormap(*Gdk::Visual::system());
  EXPECT_TRUE(colormap->floating());
  // The only reference is the floating one, so sinking it without a ref() first destroys the
  // colormap. GObject then sets the weak pointer to null, which is how the test sees it.
  EXPECT_EQ(ref_count(colormap->g_object()), 1u);
  EXPECT_EQ(colormap->visual(), Gdk::Visual::system());
  gpointer watched = colormap->g_object();
  g_object_add_weak_pointer(G_OBJECT(watched), &watched);
  colormap->sink();
  EXPECT_EQ(watched, nullptr);
}

TEST(ColormapTest, DrawableKeepsTheColormapHandedToIt) {
  Gdk::Pixmap* pixmap = new Gdk::Pixmap(4, 4, Gdk::Visual::system()->visual_depth());
  // ref() then sink() turns the floating reference into one the test owns; the unref() at the end
  // releases it.
  pixmap->ref();
  pixmap->sink();
  Gdk::Colormap* colormap = new Gdk::Colormap(*Gdk::Visual::system());
  gpointer watched = colormap->g_object();
  g_object_add_weak_pointer(G_OBJECT(watched), &watched);
  // The pixmap takes a reference and the floating one is sunk. The count of 1 is therefore the
  // pixmap's, and the colormap goes when the pixmap does.
  pixmap->set_colormap(colormap);
  EXPECT_FALSE(colormap->floating());
  EXPECT_EQ(ref_count(colormap->g_object()), 1u);
  EXPECT_EQ(pixmap->colormap(), colormap);
  pixmap->unref();
  EXPECT_EQ(watched, nullptr);
}

TEST(ColormapTest, AllocatedColourGetsAPixelAndKeepsItWhenFreed) {
  Gdk::Colormap* colormap = Gdk::Colormap::system();
  Gdk::Color red("red");
  ASSERT_TRUE(colormap->alloc_color(&red, false));
  // Asking GDK what the pixel stands for proves that the allocation found a real red cell and did
  // not merely return true.
  GdkColor queried;
  gdk_colormap_query_color(colormap->gdk_colormap(), red.pixel(), &queried);
  EXPECT_EQ(queried.red, 0xFFFF);
  EXPECT_EQ(queried.green, 0);
  EXPECT_EQ(queried.blue, 0);

  const unsigned int pixel = red.pixel();
  // Changing the colour leaves the pixel alone, so red still names its cell. The colour is set
  // back before freeing so that the value and the pixel agree again.
  red.set(1, 2, 3);
  EXPECT_EQ(red.pixel(), pixel);
  red.set("red");
  colormap->free_color(red);
  EXPECT_EQ(red.pixel(), pixel);
}

TEST(ColormapTest, TrueColorPixelsFollowTheVisualsMasks) {
  if (pseudo_color()) GTEST_SKIP() << "a PseudoColor screen has no masks";
  Gdk::Colormap* colormap = Gdk::Colormap::system();
  const GdkVisual* visual = Gdk::Visual::system()->gdk_visual();
  struct Case {
    const char* name;
    unsigned int mask;
  };
  // Full intensity in one channel sets every bit of that channel's mask. With a red mask of
  // 0xff0000, "#ff0000" must get the pixel 0xff0000.
  const Case cases[] = {{"#ff0000", visual->red_mask},
                        {"#00ff00", visual->green_mask},
                        {"#0000ff", visual->blue_mask}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Gdk::Color color(c.name);
    ASSERT_TRUE(colormap->alloc_color(&color, false));
    EXPECT_EQ(color.pixel(), c.mask);
    colormap->free_color(color);
  }
}

// 256 cells: distinct colours fill a fresh colormap, the next one fails and
// leaves its pixel alone, and freeing a cell makes room again.
TEST(ColormapTest, PseudoColorCellsRunOutAndComeBack) {
  if (!pseudo_color()) GTEST_SKIP() << "needs an 8-bit PseudoColor screen";
  // A new colormap starts with all cells free, whereas the system one may already hold colours of
  // other clients.
  Gdk::Colormap* colormap = new Gdk::Colormap(*Gdk::Visual::system());
  colormap->ref();
  colormap->sink();

  std::vector<Gdk::Color> allocated;
  std::set<unsigned int> pixels;
  // The loop is meant to end at the first refusal; 1024 is only an upper bound. Green steps by
  // 257, from 0 at i = 0 to 65535 at i = 255, so the first 256 colours all differ and none can
  // share a cell.
  for (int i = 0; i < 1024; ++i) {
    Gdk::Color c(static_cast<unsigned short>(i * 61), static_cast<unsigned short>(i * 257),
                 static_cast<unsigned short>(65535 - i * 127));
    if (!colormap->alloc_color(&c, false)) break;
    allocated.push_back(c);
    pixels.insert(c.pixel());
  }
  ASSERT_EQ(allocated.size(), 256u);
  EXPECT_EQ(pixels.size(), 256u);

  // This colour must not be among those allocated, since an exact match would share a cell and
  // succeed even in a full colormap.
  Gdk::Color extra(12345, 23456, 34567);
  const unsigned int before = extra.pixel();
  EXPECT_FALSE(colormap->alloc_color(&extra, false));
  EXPECT_EQ(extra.pixel(), before);
  // best_match settles for the nearest colour already there
  Gdk::Color nearest = extra;
  EXPECT_TRUE(colormap->alloc_color(&nearest, true));
  EXPECT_TRUE(pixels.count(nearest.pixel()));
  // The match added a use to a cell that was already taken. Giving it back matters if that cell is
  // number 100, which would otherwise stay occupied after the next call.
  colormap->free_color(nearest);

  colormap->free_color(allocated[100]);
  EXPECT_TRUE(colormap->alloc_color(&extra, false));
  // Only one cell is free, so the new colour must land in it.
  EXPECT_EQ(extra.pixel(), allocated[100].pixel());

  colormap->unref();
}

TEST(VisualTest, ListsMatchGdk) {
  std::vector<const Gdk::Visual*> visuals = Gdk::Visual::list();
  GList* gdk_list = gdk_list_visuals();
  ASSERT_EQ(visuals.size(), g_list_length(gdk_list));
  size_t i = 0;
  // Visuals are compared by address and in order, because the wrapper adds no copies of its own.
  for (GList* node = gdk_list; node; node = node->next, ++i)
    EXPECT_EQ(visuals[i]->gdk_visual(), node->data);
  g_list_free(gdk_list);
  EXPECT_NE(std::find(visuals.begin(), visuals.end(), Gdk::Visual::system()), visuals.end());

  std::vector<int> depths = Gdk::Visual::list_depths();
  ASSERT_FALSE(depths.empty());
  EXPECT_NE(std::find(depths.begin(), depths.end(), Gdk::Visual::best_depth()), depths.end());
  std::vector<Gdk::Visual::Type> types = Gdk::Visual::list_types();
  EXPECT_NE(std::find(types.begin(), types.end(), Gdk::Visual::best_type()), types.end());
  EXPECT_EQ(Gdk::Visual::best_with_depth(999), nullptr);
  const Gdk::Visual* best = Gdk::Visual::best();
  // The depth and type come from a visual that exists, so the combined search must find one with
  // both, though not necessarily the same one.
  const Gdk::Visual* both = Gdk::Visual::best_with_both(best->visual_depth(), best->visual_type());
  ASSERT_NE(both, nullptr);
  EXPECT_EQ(both->visual_depth(), best->visual_depth());
  EXPECT_EQ(both->visual_type(), best->visual_type());
}

}  // namespace
