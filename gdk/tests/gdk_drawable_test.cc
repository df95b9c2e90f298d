// Wrapping of GDK's drawables, pixmaps and the bridged class functions.
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <orva/base/destroy-notify.h>
#include <orva/base/object-class.h>
#include <orva/gdk/bitmap.h>
#include <orva/gdk/colormap-class.h>
#include <orva/gdk/drag-context-class.h>
#include <orva/gdk/drawable-class.h>
#include <orva/gdk/gc-class.h>
#include <orva/gdk/image-class.h>
#include <orva/gdk/image.h>
#include <orva/gdk/pixmap-class.h>
#include <orva/gdk/window-class.h>
#include <orva/gdk/window.h>

#include <vector>

#include "gdk_test_support.h"
#include "log-capture.h"

namespace {

using namespace Orva::Gdk;
using testing_support::LogCapture;

// Counts destroy notices. It is not owned by the object it listens to, so it must live until that
// object is gone.
struct Counter : Orva::DestroyListener {
  void notifier_destroyed(const Orva::DestroyNotifier*) override { ++count; }
  int count = 0;
};

// The class records' proxy types, their GDK parents and lookups.
struct RecordCase {
  // The functions are stored, not called, when a case is built; the proxy type is asked for only
  // inside the test loop.
  const char* name;
  GType (*proxy_type)();
  GType (*gdk_type)();
  gpointer (*original_class)();
};

// Brings class records of different C++ types into one table. The original_class() functions
// return different pointer types, so a captureless lambda casts the result to gpointer to give
// them a common signature.
template <typename Record>
RecordCase record_case() {
  return {Record::type_name, &Record::proxy_type, &Record::parent_type,
          [] { return static_cast<gpointer>(Record::original_class()); }};
}

// The helpers draw and read with plain GDK calls, so a fault in the proxies cannot hide itself by
// affecting both the result and the check.
class GdkLayer : public OrvaGdkTest::DisplayTest {
 protected:
  // A depth-24 pixmap filled with `rgb`, made by GDK itself.
  static GdkPixmap* filled_pixmap(int width, int height, guint32 rgb) {
    // The caller owns the returned pixmap and has to unref it; the GC used for filling is released
    // here.
    GdkPixmap* pixmap = gdk_pixmap_new(nullptr, width, height, 24);
    GdkGC* gc = gdk_gc_new(pixmap);
    gdk_rgb_gc_set_foreground(gc, rgb);
    gdk_draw_rectangle(pixmap, gc, TRUE, 0, 0, width, height);
    g_object_unref(gc);
    return pixmap;
  }

  static guint32 pixel_at(GdkDrawable* drawable, int x, int y) {
    GdkImage* image = gdk_drawable_get_image(drawable, x, y, 1, 1);
    // Drops bits above the 24 colour bits. The result can then be compared with constants such as
    // 0xFF0000, given a visual that keeps red in the high byte.
    guint32 pixel = gdk_image_get_pixel(image, 0, 0) & 0xFFFFFF;
    g_object_unref(image);
    return pixel;
  }
};

TEST_F(GdkLayer, ProxyTypesDeriveFromTheirGdkTypesWithGdkSizes) {
  const RecordCase cases[] = {
      record_case<Private::ColormapClass>(), record_case<Private::DragContextClass>(),
      record_case<Private::DrawableClass>(), record_case<Private::GCClass>(),
      record_case<Private::ImageClass>(),    record_case<Private::PixmapClass>(),
      record_case<Private::WindowClass>(),
  };
  for (const RecordCase& c : cases) {
    SCOPED_TRACE(c.name);
    GType type = c.proxy_type();
    ASSERT_NE(0u, type);
    EXPECT_EQ(type, c.proxy_type());  // registered once
    EXPECT_STREQ(c.name, g_type_name(type));
    EXPECT_EQ(c.gdk_type(), g_type_parent(type));
    GTypeQuery mine, gdk;
    g_type_query(type, &mine);
    g_type_query(c.gdk_type(), &gdk);
    // Equal sizes mean that the proxy type adds no fields to GDK's class or instance structures.
    // retype_to_proxy() depends on this when it swaps the class of a live instance.
    EXPECT_EQ(gdk.class_size, mine.class_size);
    EXPECT_EQ(gdk.instance_size, mine.instance_size);
    // Fetched before the peek below, which returns null for a class that has not been loaded yet.
    gpointer original = c.original_class();
    EXPECT_EQ(g_type_class_peek(c.gdk_type()), original);
    EXPECT_EQ(original, c.original_class());
  }
}

TEST_F(GdkLayer, ObjectsGdkMakesWrapAsTheirRegisteredClasses) {
  GdkPixmap* deep = gdk_pixmap_new(nullptr, 30, 20, 24);
  GdkPixmap* shallow = gdk_pixmap_new(nullptr, 8, 8, 1);
  GdkGC* gc = gdk_gc_new(deep);
  GdkImage* image = gdk_drawable_get_image(deep, 0, 0, 4, 4);

  // The wrap leaves the test's own reference as the only one: the proxy is not floating and the
  // count is still 1 below. The test therefore ends the object with g_object_unref() and does not
  // sink the proxy.
  Pixmap* pixmap = dynamic_cast<Pixmap*>(Orva::Object::_private_wrap(G_OBJECT(deep), false));
  ASSERT_NE(nullptr, pixmap);
  // The factory chooses by depth: 24 gives a plain Pixmap, while the depth-1 pixmap below becomes
  // a Bitmap.
  EXPECT_EQ(nullptr, dynamic_cast<Bitmap*>(pixmap));
  EXPECT_EQ(30, pixmap->width());
  EXPECT_EQ(20, pixmap->height());
  EXPECT_EQ(24, pixmap->depth());
  EXPECT_EQ(G_OBJECT_GET_CLASS(deep), pixmap->original_class());
  EXPECT_FALSE(pixmap->floating());
  EXPECT_EQ(1u, G_OBJECT(deep)->ref_count);

  Bitmap* bitmap = dynamic_cast<Bitmap*>(Orva::Object::_private_wrap(G_OBJECT(shallow), false));
  ASSERT_NE(nullptr, bitmap);
  EXPECT_EQ(1, bitmap->depth());

  // GDK creates GCs of a type of its own, for which the factory supplies a concrete proxy class.
  EXPECT_NE(nullptr, dynamic_cast<Private::ConcreteGC*>(Orva::Object::wrap(G_OBJECT(gc))));
  EXPECT_NE(nullptr, dynamic_cast<Image*>(Orva::Object::wrap(G_OBJECT(image))));
  EXPECT_NE(nullptr, Colormap::system());
  EXPECT_EQ(Colormap::system(), pixmap->colormap());

  // The window-system object behind a pixmap is a drawable of no registered kind.
  GdkDrawable* impl = GDK_PIXMAP_OBJECT(deep)->impl;
  EXPECT_NE(nullptr, dynamic_cast<Private::ConcreteDrawable*>(
                         Orva::Object::_private_wrap(G_OBJECT(impl), false)));

  g_object_unref(image);
  g_object_unref(gc);
  g_object_unref(shallow);
  g_object_unref(deep);
}

TEST_F(GdkLayer, PixmapsMadeFromDataKeepTheirBitsAndKind) {
  // Rows of 8 pixels, least significant bit first: a diagonal.
  const gchar bits[] = {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, static_cast<gchar>(0x80)};
  // One byte describes one row. Row 3 is 0x08, whose bit 3 is set, so its lit pixel is at x = 3
  // and the 8 rows form the diagonal checked below.
  GdkBitmap* made = gdk_bitmap_create_from_data(gdk_get_default_root_window(), bits, 8, 8);
  Bitmap* bitmap = dynamic_cast<Bitmap*>(Orva::Object::_private_wrap(G_OBJECT(made), false));
  ASSERT_NE(nullptr, bitmap);
  EXPECT_EQ(8, bitmap->width());
  EXPECT_EQ(1, bitmap->depth());
  Image* image = bitmap->get_image(0, 0, 8, 8);
  ASSERT_NE(nullptr, image);
  // A new image arrives with only its floating reference, so a sink() without a ref() before it is
  // enough to free it.
  EXPECT_TRUE(image->floating());
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) EXPECT_EQ(x == y ? 1u : 0u, image->pixel(x, y)) << x << "," << y;
  }
  image->sink();  // drops the only, floating, reference
  g_object_unref(made);

  // The first field is the pixel value, still 0 here; gdk_rgb_find_color() fills it in from the
  // red and blue components before the pixmap is made.
  GdkColor fg = {0, 0xFFFF, 0, 0}, bg = {0, 0, 0, 0xFFFF};
  gdk_rgb_find_color(gdk_colormap_get_system(), &fg);
  gdk_rgb_find_color(gdk_colormap_get_system(), &bg);
  GdkPixmap* coloured =
      gdk_pixmap_create_from_data(gdk_get_default_root_window(), bits, 8, 8, 24, &fg, &bg);
  Pixmap* pixmap = dynamic_cast<Pixmap*>(Orva::Object::_private_wrap(G_OBJECT(coloured), false));
  ASSERT_NE(nullptr, pixmap);
  EXPECT_EQ(nullptr, dynamic_cast<Bitmap*>(pixmap));
  // Set bits take the foreground and clear bits the background. At (3, 3) the bit is set, giving
  // red; row 4 is 0x10, so x = 3 is clear there and gives blue.
  EXPECT_EQ(0xFF0000u, pixel_at(pixmap->gdk_drawable(), 3, 3));
  EXPECT_EQ(0x0000FFu, pixel_at(pixmap->gdk_drawable(), 3, 4));
  g_object_unref(coloured);
}

TEST_F(GdkLayer, PixmapConstructorMakesAFloatingPixmap) {
  Pixmap* pixmap = new Pixmap(30, 20, 24);
  ASSERT_NE(nullptr, pixmap->gdk_pixmap());
  EXPECT_TRUE(pixmap->floating());
  // The one reference is the floating one, so the sink() below ends the pixmap.
  EXPECT_EQ(1u, G_OBJECT(pixmap->g_object())->ref_count);
  EXPECT_EQ(30, pixmap->width());
  EXPECT_EQ(20, pixmap->height());
  int w = 0, h = 0;
  pixmap->get_size(&w, &h);
  EXPECT_EQ(30, w);
  EXPECT_EQ(20, h);
  EXPECT_EQ(24, pixmap->visual()->visual_depth());
  pixmap->sink();

  Pixmap* mask = new Pixmap(4, 4, 1);
  EXPECT_EQ(1, mask->depth());
  EXPECT_EQ(nullptr, dynamic_cast<Bitmap*>(mask));  // made here, not by the factory
  mask->sink();
}

TEST_F(GdkLayer, SetColormapHandsTheNewColormapOverToTheDrawable) {
  // Uses the depth of the system visual because the colormap made below is for that visual, and
  // GDK expects a drawable and its colormap to agree in depth.
  Pixmap* pixmap = new Pixmap(4, 4, Visual::system()->visual_depth());
  // Replaces the floating reference with one the test owns, released by the unref() near the end.
  pixmap->ref();
  pixmap->sink();
  Colormap* colormap = new Colormap(*Visual::system());
  // Kept so that the count can be read directly at each step. It goes stale once the pixmap is
  // released.
  GObject* gdk_colormap = colormap->g_object();
  EXPECT_TRUE(colormap->floating());
  EXPECT_EQ(1u, gdk_colormap->ref_count);

  pixmap->set_colormap(colormap);
  // The drawable takes its own reference and the floating one is dropped, so the count is 1 before
  // and after, but with a different holder. The test must not unref the colormap.
  EXPECT_FALSE(colormap->floating());
  EXPECT_EQ(1u, gdk_colormap->ref_count);  // the drawable's own; the floating one is gone
  EXPECT_EQ(colormap, pixmap->colormap());

  Counter counter;
  colormap->add_destroy_listener(&counter);
  // Drops the pixmap's last reference, which releases the colormap's last one in turn. The
  // listener must hear of that exactly once.
  pixmap->unref();  // the pixmap takes its colormap with it
  EXPECT_EQ(1, counter.count);
}

TEST_F(GdkLayer, PixmapRequestsTheServerRefusesAreReportedNotFatal) {
  struct {
    // The first three cases fail the constructor's own checks, for depth, a negative width and a
    // zero height. The last has plausible numbers and is turned down by the X server, so its
    // message is worded differently.
    int width, height, depth;
    const char* message;
  } cases[] = {
      {10, 10, 0,
       "file pixmap: line 18 (Orva::Gdk::Pixmap::Pixmap (int, int, int)): assertion "
       "`depth >= 1' failed"},
      {-5, 10, 24, "assertion `width > 0 && height > 0' failed"},
      {10, 0, 24, "assertion `width > 0 && height > 0' failed"},
      {10, 10, 7, "the X server refused a 10x10 pixmap of depth 7"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    LogCapture gdk_log("Orva::Gdk");
    Pixmap* pixmap = new Pixmap(c.width, c.height, c.depth);
    // The proxy exists without a GObject behind it, so there is no reference count and neither
    // sink() nor unref() can end it.
    EXPECT_EQ(nullptr, pixmap->g_object());
    ASSERT_EQ(1u, gdk_log.messages().size());
    EXPECT_NE(std::string::npos, gdk_log.messages()[0].find(c.message)) << gdk_log.messages()[0];
    // A second capture, because the complaint about the missing object is logged under the core
    // library's domain and not the Gdk one.
    LogCapture core_log("Orva");
    delete pixmap;  // the only way to end a proxy that never got an object
    EXPECT_TRUE(core_log.contains("Bug: proxy object never attached to a GObject"));
  }
  // The connection survived: a valid request still works.
  Pixmap* pixmap = new Pixmap(2, 2, 24);
  // An X error left unhandled would normally end the process, so reaching a successful request
  // shows that the refusal was caught.
  EXPECT_NE(nullptr, pixmap->g_object());
  pixmap->sink();
}

TEST_F(GdkLayer, VectorDrawingDrawsExactlyTheGivenPoints) {
  GdkPixmap* target = filled_pixmap(6, 6, 0x000000);
  Pixmap* pixmap = dynamic_cast<Pixmap*>(Orva::Object::_private_wrap(G_OBJECT(target), false));
  GC* gc = pixmap->create_gc();
  ASSERT_NE(nullptr, gc);
  EXPECT_TRUE(gc->floating());
  // As elsewhere, ref() comes before sink(), so the floating GC survives with one reference owned
  // by the test.
  gc->ref();
  gc->sink();
  gdk_rgb_gc_set_foreground(gc->gdk_gc(), 0xFFFFFF);

  {
    LogCapture log("Orva::Gdk");
    // Each empty list is refused with one message, so the messages below appear in the order of
    // these four calls: points, lines, polygon, segments.
    pixmap->draw_points(gc, std::vector<Point>());
    pixmap->draw_lines(gc, std::vector<Point>());
    pixmap->draw_polygon(gc, true, std::vector<Point>());
    pixmap->draw_segments(gc, std::vector<Segment>());
    ASSERT_EQ(4u, log.messages().size());
    EXPECT_EQ(
        "file drawable: line 148 (void Orva::Gdk::Drawable::draw_points (Orva::Gdk::GC *, const "
        "std::vector<Orva::Gdk::Point> &)): assertion `!points.empty ()' failed",
        log.messages()[0]);
    EXPECT_NE(std::string::npos, log.messages()[1].find("line 194"));
    EXPECT_NE(std::string::npos, log.messages()[2].find("line 283"));
    EXPECT_NE(std::string::npos, log.messages()[3].find("line 220"));
    EXPECT_NE(std::string::npos, log.messages()[3].find("`!segments.empty ()'"));
  }

  // (2, 3) has unequal coordinates, so swapped x and y would light the wrong pixel.
  const std::vector<Point> points = {Point(0, 0), Point(2, 3), Point(5, 5)};
  pixmap->draw_points(gc, points);
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 6; ++x) {
      // The loop checks the dark pixels as well as the lit ones, which also shows that the refused
      // calls above drew nothing.
      bool lit = (x == 0 && y == 0) || (x == 2 && y == 3) || (x == 5 && y == 5);
      EXPECT_EQ(lit ? 0xFFFFFFu : 0u, pixel_at(target, x, y)) << x << "," << y;
    }
  }
  gc->unref();
  g_object_unref(target);
}

// A drawable of the layer's own type: it records what GDK asks of it.
class RecordingDrawable : public Drawable {
 public:
  RecordingDrawable() = default;
  ~RecordingDrawable() override = default;

  // Records the call without drawing. The GC and source are kept as bare pointers for comparison
  // only; they are not held.
  void draw_drawable_impl(GC* gc, Drawable* src, int xsrc, int ysrc, int xdest, int ydest,
                          int width, int height) override {
    ++drawable_calls;
    last_gc = gc;
    last_src = src;
    last_args = {xsrc, ysrc, xdest, ydest, width, height};
  }
  // Stores the filled flag as 1 or 0 in front of the geometry, so one vector comparison covers the
  // whole call.
  void draw_rectangle_impl(GC*, bool filled, int x, int y, int width, int height) override {
    rectangles.push_back({filled ? 1 : 0, x, y, width, height});
  }
  // The fixed 40 by 30 lets the test see that width() and height() get their answers from here.
  void get_size_impl(int* width, int* height) override {
    *width = 40;
    *height = 30;
  }
  int depth_impl() override { return 24; }

  int drawable_calls = 0;
  GC* last_gc = nullptr;
  Drawable* last_src = nullptr;
  std::vector<int> last_args;
  std::vector<std::vector<int>> rectangles;
};

// A drawable of the layer's own type that overrides nothing.
class PlainDrawable : public Drawable {
 public:
  ~PlainDrawable() override = default;
};

TEST_F(GdkLayer, GdkCallsReachTheOverridesOfADrawableOfTheProxyType) {
  RecordingDrawable* drawable = new RecordingDrawable;
  ASSERT_NE(nullptr, drawable->g_object());
  // RecordingDrawable has no type of its own; its object has the library's proxy type, whose class
  // functions lead GDK back to the C++ overrides.
  EXPECT_EQ(Private::DrawableClass::proxy_type(), G_OBJECT_TYPE(drawable->g_object()));
  GdkPixmap* source = filled_pixmap(8, 8, 0xFF0000);
  GdkGC* gc = gdk_gc_new(source);

  // Goes through GDK's C function. Six different numbers make any swapped argument show up in
  // last_args.
  gdk_draw_drawable(drawable->gdk_drawable(), gc, source, 1, 2, 3, 4, 5, 6);
  EXPECT_EQ(1, drawable->drawable_calls);
  // Wrapping the same object again yields the proxy it already has, so comparing pointers is
  // enough to identify the source and the GC.
  EXPECT_EQ(Orva::Object::_private_wrap(G_OBJECT(source), false), drawable->last_src);
  EXPECT_EQ(Orva::Object::_private_wrap(G_OBJECT(gc), false), drawable->last_gc);
  EXPECT_EQ((std::vector<int>{1, 2, 3, 4, 5, 6}), drawable->last_args);

  gdk_draw_rectangle(drawable->gdk_drawable(), gc, TRUE, 7, 8, 9, 10);
  ASSERT_EQ(1u, drawable->rectangles.size());
  // TRUE arrives as the leading 1, followed by x, y, width and height.
  EXPECT_EQ((std::vector<int>{1, 7, 8, 9, 10}), drawable->rectangles[0]);
  EXPECT_EQ(40, drawable->width());
  EXPECT_EQ(30, drawable->height());
  EXPECT_EQ(24, drawable->depth());

  // Without overrides GDK's abstract drawable draws nothing, and must not crash.
  PlainDrawable* plain = new PlainDrawable;
  gdk_draw_drawable(plain->gdk_drawable(), gc, source, 0, 0, 0, 0, 2, 2);
  gdk_draw_rectangle(plain->gdk_drawable(), gc, TRUE, 0, 0, 1, 1);
  // With nothing overridden, the queries fall back to 0 and creating a GC gives null, so callers
  // of such a drawable must expect both.
  EXPECT_EQ(0, plain->depth());
  EXPECT_EQ(0, plain->width());
  EXPECT_EQ(nullptr, plain->create_gc());

  plain->sink();
  drawable->sink();
  g_object_unref(gc);
  g_object_unref(source);
}

TEST_F(GdkLayer, VisualOfADrawableWithoutOneIsAFatalError) {
  PlainDrawable* plain = new PlainDrawable;
  // The statement runs in a child process, so the abort does not reach this one and plain still
  // has to be released afterwards. The pattern is a regular expression, hence the escaped
  // parentheses.
  EXPECT_DEATH(plain->visual(), "Didn't override Drawable::visual_impl\\(\\), you should do so");
  plain->sink();
}

// A pixmap or window whose draw_drawable_impl counts and then draws as GDK would.
template <typename Base>
class CountingCopy : public Base {
 public:
  using Base::Base;
  void draw_drawable_impl(GC* gc, Drawable* src, int xsrc, int ysrc, int xdest, int ydest,
                          int width, int height) override {
    ++calls;
    last_src = src;
    // The call names Base explicitly; an ordinary virtual call would come straight back here and
    // recurse without end.
    Base::draw_drawable_impl(gc, src, xsrc, ysrc, xdest, ydest, width, height);
  }
  int calls = 0;
  Drawable* last_src = nullptr;
};

// GDK makes windows and pixmaps only of its own types. Giving a fresh one the
// class of the proxy type stands in for an instance made with that type: the
// instance layouts are the same, and GDK's draw_drawable then dispatches
// through the proxy type's class functions.
template <typename Record>
void retype_to_proxy(Orva::Object* object) {
  // g_type_class_ref() makes sure the proxy class is initialised before the instance points at it.
  // This must happen before the first drawing call, since GDK picks its functions from g_class at
  // each call.
  reinterpret_cast<GTypeInstance*>(object->g_object())->g_class =
      static_cast<GTypeClass*>(g_type_class_ref(Record::proxy_type()));
}

TEST_F(GdkLayer, PixmapOfTheProxyTypeReachesTheOverrideThroughDrawDrawableWithSrc) {
  CountingCopy<Pixmap>* pixmap = new CountingCopy<Pixmap>(8, 8, 24);
  ASSERT_NE(nullptr, pixmap->g_object());
  retype_to_proxy<Private::PixmapClass>(pixmap);
  GdkDrawableClass* klass = GDK_DRAWABLE_GET_CLASS(pixmap->gdk_drawable());
  // GDK prefers this slot to draw_drawable when it is filled. The two checks show that the slot is
  // filled and that it no longer holds GDK's own function, so a copy will pass through the proxy
  // class.
  ASSERT_NE(nullptr, klass->draw_drawable_with_src);
  EXPECT_NE(Private::PixmapClass::original_class()->parent_class.draw_drawable_with_src,
            klass->draw_drawable_with_src);

  GdkPixmap* source = filled_pixmap(8, 8, 0x00FF00);
  GdkGC* gc = gdk_gc_new(source);
  // Copies a 3 by 3 block to (2, 2), covering 2 to 4 in both directions: (3, 3) is inside it and
  // (6, 6) is not.
  gdk_draw_drawable(pixmap->gdk_drawable(), gc, source, 0, 0, 2, 2, 3, 3);
  EXPECT_EQ(1, pixmap->calls);
  EXPECT_EQ(Orva::Object::_private_wrap(G_OBJECT(source), false), pixmap->last_src);
  // The default chained to GDK's own copy.
  EXPECT_EQ(0x00FF00u, pixel_at(pixmap->gdk_drawable(), 3, 3));
  EXPECT_NE(0x00FF00u, pixel_at(pixmap->gdk_drawable(), 6, 6));

  // The public operation goes the same way.
  Pixmap* source_proxy =
      dynamic_cast<Pixmap*>(Orva::Object::_private_wrap(G_OBJECT(source), false));
  GC* gc_proxy = dynamic_cast<GC*>(Orva::Object::_private_wrap(G_OBJECT(gc), false));
  // This block starts at (5, 5) and covers 5 to 7, so (6, 6) turns green, and calls rises to 2
  // because the public method also ends in the override.
  pixmap->draw_drawable(gc_proxy, source_proxy, 0, 0, 5, 5, 3, 3);
  EXPECT_EQ(2, pixmap->calls);
  EXPECT_EQ(0x00FF00u, pixel_at(pixmap->gdk_drawable(), 6, 6));

  pixmap->sink();
  g_object_unref(gc);
  g_object_unref(source);
}

TEST_F(GdkLayer, WindowOfTheProxyTypeReachesTheOverrideThroughDrawDrawableWithSrc) {
  Window::Attributes attributes(Window::TOPLEVEL, Window::INPUT_OUTPUT, 0, 16, 16);
  CountingCopy<Window>* window = new CountingCopy<Window>(nullptr, attributes);
  ASSERT_NE(nullptr, window->g_object());
  retype_to_proxy<Private::WindowClass>(window);
  // The window has to be on screen before the copy: X keeps no contents for an unmapped window and
  // refuses to read an image from one. The flush pushes the request out and waits until it is
  // handled.
  window->show();
  gdk_flush();

  GdkPixmap* source = filled_pixmap(4, 4, 0x0000FF);
  GdkGC* gc = gdk_gc_new(source);
  gdk_draw_drawable(window->gdk_drawable(), gc, source, 0, 0, 0, 0, 4, 4);
  EXPECT_EQ(1, window->calls);
  EXPECT_EQ(Orva::Object::_private_wrap(G_OBJECT(source), false), window->last_src);
  // The 4 by 4 copy at the origin covers (1, 1), so blue here shows that the override chained on
  // to GDK's own drawing.
  EXPECT_EQ(0x0000FFu, pixel_at(window->gdk_drawable(), 1, 1));

  // A toplevel is ended by destroying it, not by sink() as with the pixmaps, because GDK holds a
  // reference to it until then.
  window->destroy();
  g_object_unref(gc);
  g_object_unref(source);
}

}  // namespace
