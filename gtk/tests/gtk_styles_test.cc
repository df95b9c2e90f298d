// Styles and resource styles: the toolkit's drawing functions reaching an
// overriding style (and toolkit copies reaching the toolkit's own), colours
// and fonts on screen, the shapes the toolkit no longer draws, and the set
// flags of resource styles.
#include <gtest/gtest.h>
#include <orva/gdk/drawable.h>
#include <orva/gdk/gc.h>
#include <orva/gdk/window.h>
#include <orva/gtk/button.h>
#include <orva/gtk/rc-style-class.h>
#include <orva/gtk/style-class.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "gtk-test-env.h"
#include "log-capture.h"
#include "style-pixels.h"
#include "x-input.h"

using namespace Orva;
using gtk_test::filled_pixmap;
using gtk_test::pixel_at;
using gtk_test::pump_until;
using gtk_test::rgb_of;
using gtk_test::show_in_toplevel;

namespace {

// Levels handed to each LogCapture in these tests, so that lower-level chatter from the toolkit
// does not count against a log that must stay empty.
const GLogLevelFlags kWarningsAndCriticals =
    GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);
// Deliberately different from the other colours here: a pixel of this colour on a button shows
// that PaintedStyle painted it.
const guint32 kPaint = 0xC03020;
const guint32 kGreen = 0x008000;
const guint32 kWhite = 0xFFFFFF;
const guint32 kRed = 0xFF0000;
const guint32 kBlue = 0x0000FF;

// Goes from a packed value with one byte per channel to the 16-bit channels a GdkColor holds,
// which the library's Color takes one by one.
Gdk::Color color(guint32 rgb) {
  GdkColor c = gtk_test::gdk_color_of(rgb);
  return Gdk::Color(c.red, c.green, c.blue);
}

// Looks up the proxy for a toolkit drawable so that it can be passed to the library's drawing
// functions. The cast yields null if the proxy is not a Drawable. The tests still release the GDK
// object themselves.
Gdk::Drawable* drawable_of(GdkDrawable* drawable) {
  return dynamic_cast<Gdk::Drawable*>(Object::_private_wrap(G_OBJECT(drawable), false));
}

// A style kept by the test: one reference of its own.
template <class S>
S* held(S* style) {
  // The order matters. A new style has just its floating reference: ref() raises the count to two
  // and sink() drops the floating one, leaving one for the test. Sinking first would free the
  // style. Each call needs a matching unref().
  style->ref();
  style->sink();
  return style;
}

// Call this before showing a button whose pixels are read. A button under the pointer goes to the
// prelight state and is drawn in other colours than those the test set for the normal state.
void park_pointer() {
  gtk_test::run_xdotool({"xdotool", "mousemove", "1000", "760"});
  gtk_test::pump_pending();
}

// Paints every box in one colour and remembers what the toolkit asked for.
class PaintedStyle : public Gtk::Style {
 public:
  // The count grows with each call, while the two members below keep just the arguments of the
  // latest call.
  int boxes = 0;
  std::string detail;
  Gtk::Widget* widget = nullptr;

 protected:
  void draw_box_impl(Gdk::Drawable* drawable, Gtk::StateType, Gtk::ShadowType,
                     const Gdk::Rectangle* area, Gtk::Widget* widget, const std::string& detail,
                     int x, int y, int width, int height) override {
    ++boxes;
    // The parameters hide the members of the same name, so this-> is needed here; without it the
    // parameter would be assigned to itself.
    this->detail = detail;
    this->widget = widget;
    // A context made for this one call keeps the colour and the clip out of the style's shared
    // contexts. It is owned here and released at the end.
    GdkGC* gc = gdk_gc_new(drawable->gdk_drawable());
    GdkColor paint = gtk_test::gdk_color_of(kPaint);
    // Takes an unallocated RGB colour and finds the pixel value itself, so nothing has to be
    // allocated in a colormap first.
    gdk_gc_set_rgb_fg_color(gc, &paint);
    // A null area means no clipping: the whole box is painted.
    if (area) gdk_gc_set_clip_rectangle(gc, area->gdk_rectangle());
    gdk_draw_rectangle(drawable->gdk_drawable(), gc, TRUE, x, y, width, height);
    g_object_unref(gc);
  }
};

// Sees the focus indicator the toolkit asks for, then draws the toolkit's.
class FocusStyle : public Gtk::Style {
 public:
  using Gtk::Style::draw_cross_impl;
  using Gtk::Style::draw_oval_impl;
  using Gtk::Style::draw_ramp_impl;
  int focus_calls = 0;
  std::string detail;

  // Public here, so that a test can call it directly as well as reach it through gtk_paint_focus.
  // It receives no state, which is what the state test below turns on.
  void draw_focus_impl(Gdk::Drawable* drawable, const Gdk::Rectangle* area, Gtk::Widget* widget,
                       const std::string& detail, int x, int y, int width, int height) override {
    ++focus_calls;
    this->detail = detail;
    // The qualified name calls the base version without virtual dispatch; an unqualified call
    // would recurse into this override for ever. The base call is what puts the pixels there that
    // the tests count.
    Gtk::Style::draw_focus_impl(drawable, area, widget, detail, x, y, width, height);
  }
};

// Counts the pixels of `rgb` on the outline of a square of `size`.
int outline_pixels(GdkDrawable* drawable, int size, guint32 rgb) {
  int count = 0;
  for (int i = 0; i < size; ++i) {
    // One step reads a pixel on each of the four sides. Each corner is met twice, so a full
    // outline of size 20 counts 80, not the 76 distinct pixels.
    for (guint32 pixel : {pixel_at(drawable, i, 0), pixel_at(drawable, 0, i),
                          pixel_at(drawable, i, size - 1), pixel_at(drawable, size - 1, i)}) {
      count += pixel == rgb;
    }
  }
  return count;
}

}  // namespace

// Each make function returns an object with one reference that belongs to the test, whatever kind
// it is, so the loop can release them all alike.
TEST(Styles, ToolkitMadeStylesWrapToTheirClass) {
  struct Case {
    const char* what;
    std::function<GObject*()> make;
    const std::type_info& proxy_class;
  } cases[] = {
      {"GtkStyle", [] { return G_OBJECT(gtk_style_new()); }, typeid(Gtk::Style)},
      {"GtkRcStyle", [] { return G_OBJECT(gtk_rc_style_new()); }, typeid(Gtk::RcStyle)},
      {"a label's style",
       [] {
         GtkWidget* label = gtk_label_new("x");
         // Takes over the label's floating reference, so that the label stays valid through the
         // destroy call until the unref.
         g_object_ref_sink(label);
         gtk_widget_ensure_style(label);
         // The style needs a reference of its own before the label goes, since the label may be
         // the one holder that keeps it alive.
         GObject* style = G_OBJECT(g_object_ref(label->style));
         gtk_widget_destroy(label);
         g_object_unref(label);
         return style;
       },
       typeid(Gtk::Style)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GObject* object = c.make();
    Object* proxy = Object::wrap(object);
    ASSERT_NE(proxy, nullptr);
    // Compares the proxy's dynamic type, so a proxy of a class derived from the expected one, or
    // of a plain base class, would fail.
    EXPECT_EQ(typeid(*proxy), c.proxy_class);
    // For an object the toolkit made itself, the original class is simply the object's own class,
    // with no proxy type in between.
    EXPECT_EQ(proxy->original_class(), G_OBJECT_GET_CLASS(object));
    g_object_unref(object);
  }
}

// Unlike wrapped objects, those made with the library's constructors get a type of their own,
// registered directly below the toolkit's type.
TEST(Styles, ConstructorsMakeTheProxyTypes) {
  struct Case {
    std::function<Object*()> make;
    const char* type_name;
    GType toolkit_type;
  } cases[] = {
      {[] { return new Gtk::Style; }, "Orva_Gtk_Style", GTK_TYPE_STYLE},
      {[] { return new Gtk::RcStyle; }, "Orva_Gtk_RcStyle", GTK_TYPE_RC_STYLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type_name);
    Object* proxy = c.make();
    GType type = G_OBJECT_TYPE(proxy->g_object());
    EXPECT_STREQ(g_type_name(type), c.type_name);
    EXPECT_EQ(g_type_parent(type), c.toolkit_type);
    EXPECT_TRUE(proxy->floating());
    // Nobody else holds the object, so dropping the floating reference ends it; the proxy must not
    // be used after this.
    proxy->sink();
  }
}

TEST(Styles, OverriddenDrawBoxPaintsTheButton) {
  park_pointer();
  PaintedStyle* style = new PaintedStyle;
  Gtk::Button* button = new Gtk::Button;
  button->set_usize(80, 40);
  // The style is handed over while still floating and the test keeps no reference, so the pointer
  // is good just as long as the button holds the style.
  button->set_style(style);
  GtkWidget* window = show_in_toplevel(button->gtk_widget(), 120, 80);
  const GtkAllocation& box = button->gtk_widget()->allocation;
  GdkWindow* on_screen = button->gtk_widget()->window;
  // Drawing follows from expose events, so the loop runs until the colour appears or the wait
  // gives up. The same pixel is then compared once more so that a failure prints the colour found.
  EXPECT_TRUE(pump_until([&] {
    // A button has no window of its own: its window is the parent's, and the allocation's x and y
    // have to be added. For an 80 by 40 button the point read is 40 right and 20 down from its
    // corner.
    return pixel_at(on_screen, box.x + box.width / 2, box.y + box.height / 2) == kPaint;
  }));
  EXPECT_EQ(pixel_at(on_screen, box.x + box.width / 2, box.y + box.height / 2), kPaint);
  EXPECT_GT(style->boxes, 0);
  EXPECT_EQ(style->detail, "button");
  EXPECT_EQ(style->widget, button);
  // A style not yet attached is used as it is at its first attachment, so the button must still
  // show this very object and not a copy.
  EXPECT_EQ(button->style(), style);
  // The button and its style go with the window, so neither pointer may be used below.
  gtk_widget_destroy(window);
}

// The toolkit copies a style with the style's own type, and the copy has no
// proxy: its drawing functions must reach the toolkit's, not the proxy's.
TEST(Styles, ToolkitCopiesOfABridgedStyleDrawWithTheToolkit) {
  park_pointer();
  testing_support::LogCapture log({"Orva", "Orva::Gtk", "Gtk", "Gdk", "GLib-GObject"},
                                  kWarningsAndCriticals);
  PaintedStyle* style = held(new PaintedStyle);
  // Tells the two painters apart: the toolkit's function fills the button with this background,
  // while the override would paint it in kPaint.
  const guint32 marker = 0x3050A0;
  style->set_bg(Gtk::STATE_NORMAL, color(marker));
  // The caller owns the copy. The test's reference is dropped once the button has been given the
  // style.
  GtkStyle* copy = gtk_style_copy(style->gtk_style());
  // The same type means the same class structure, so drawing still enters the library's bridging
  // functions. The test proves nothing unless this holds, hence the assertion.
  ASSERT_EQ(G_OBJECT_TYPE(copy), G_OBJECT_TYPE(style->gtk_style()));
  // The proxy is stored on its object under this key; null shows that the bridging functions will
  // find no proxy for the copy.
  ASSERT_EQ(g_object_get_qdata(G_OBJECT(copy), g_quark_from_string("__orva_obj")), nullptr);

  GtkWidget* button = gtk_button_new();
  gtk_widget_set_size_request(button, 80, 40);
  gtk_widget_set_style(button, copy);
  g_object_unref(copy);
  GtkWidget* window = show_in_toplevel(button, 120, 80);
  const GtkAllocation& box = button->allocation;
  EXPECT_TRUE(pump_until([&] {
    return pixel_at(button->window, box.x + box.width / 2, box.y + box.height / 2) == marker;
  }));
  EXPECT_EQ(pixel_at(button->window, box.x + box.width / 2, box.y + box.height / 2), marker);
  // The original style was never asked to draw, so the copy's calls did not end up at the proxy it
  // was copied from.
  EXPECT_EQ(style->boxes, 0);
  // The library's copy is a new, floating Style of the same kind, drawing
  // with the toolkit's functions as well.
  Gtk::Style* copied = style->copy();
  // Unlike gtk_style_copy, this returns a proxy. Its dynamic type is plain Style, not
  // PaintedStyle, so the override does not travel with the copy.
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(typeid(*copied), typeid(Gtk::Style));
  EXPECT_TRUE(copied->floating());
  EXPECT_EQ(copied->original_class(), g_type_class_peek(GTK_TYPE_STYLE));
  EXPECT_EQ(rgb_of(*copied->bg(Gtk::STATE_NORMAL).gdk_color()), marker);
  // Nobody took it: sinking the floating reference frees it.
  GObject* copied_object = copied->g_object();
  // The weak pointer is set to null when the object goes away, which lets the check below see it
  // without touching freed memory.
  g_object_add_weak_pointer(copied_object, reinterpret_cast<gpointer*>(&copied_object));
  copied->sink();
  EXPECT_EQ(copied_object, nullptr);
  // The hand-bridged focus function falls back the same way.
  GdkPixmap* pixmap = filled_pixmap(window->window, 20, 20, kWhite);
  // The button has been shown, so its style is attached and has the contexts that painting needs.
  gtk_paint_focus(button->style, pixmap, GTK_STATE_NORMAL, nullptr, nullptr, "copy", 0, 0, 20, 20);
  EXPECT_GT(outline_pixels(pixmap, 20, kWhite), 0);
  // The outline counts 80 when untouched. Fewer white pixels mean that a line was drawn, and more
  // than none that it has gaps, as the toolkit's dashed focus line does.
  EXPECT_LT(outline_pixels(pixmap, 20, kWhite), 4 * 20);
  g_object_unref(pixmap);
  gtk_widget_destroy(window);
  style->unref();
  // Checked after the releases, so that a warning from the teardown fails the test as well.
  EXPECT_EQ(log.messages(), std::vector<std::string>());
}

// 2.x passes draw_focus a state, which the library's method does not take:
// the toolkit's state must still reach the toolkit's function, and a direct
// call uses the normal state when there is no widget.
TEST(Styles, DrawFocusKeepsTheToolkitsState) {
  FocusStyle* style = held(new FocusStyle);
  // One colour for each state: the colour of the focus line then tells which state the toolkit's
  // function was given.
  style->set_fg(Gtk::STATE_SELECTED, color(kRed));
  style->set_fg(Gtk::STATE_NORMAL, color(kBlue));
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  // Realizing creates the GDK window that the style is attached to and the pixmaps are modelled
  // on, without showing anything.
  gtk_widget_realize(window);
  GtkStyle* attached = gtk_style_attach(style->gtk_style(), window->window);
  // Attaching may return another style than the one passed in. The proxy's counters would then
  // watch the wrong object, so the test stops here.
  ASSERT_EQ(attached, style->gtk_style());

  GdkPixmap* from_toolkit = filled_pixmap(window->window, 20, 20, kWhite);
  // The state goes in here, is missing from the arguments of the override, and must be back when
  // the override calls the base function: red for selected, with no blue.
  gtk_paint_focus(attached, from_toolkit, GTK_STATE_SELECTED, nullptr, nullptr, "probe", 0, 0, 20,
                  20);
  EXPECT_EQ(style->focus_calls, 1);
  EXPECT_EQ(style->detail, "probe");
  EXPECT_GT(outline_pixels(from_toolkit, 20, kRed), 0);
  EXPECT_EQ(outline_pixels(from_toolkit, 20, kBlue), 0);

  GdkPixmap* direct = filled_pixmap(window->window, 20, 20, kWhite);
  // No toolkit call surrounds this one and there is no widget to take a state from, so the line
  // must come out in the normal state's blue.
  style->draw_focus_impl(drawable_of(direct), nullptr, nullptr, "", 0, 0, 20, 20);
  EXPECT_GT(outline_pixels(direct, 20, kBlue), 0);
  EXPECT_EQ(outline_pixels(direct, 20, kRed), 0);

  g_object_unref(from_toolkit);
  g_object_unref(direct);
  // Pairs with the attach above and comes while the window still exists.
  gtk_style_detach(attached);
  gtk_widget_destroy(window);
  style->unref();
}

// Shapes the toolkit's style class no longer has, drawn with GDK in the
// style's colours: light and dark for an oval's shadow, the foreground for
// a cross and a ramp.
TEST(Styles, ShapesDrawnWithoutTheToolkit) {
  // This style is never attached to a window, so the shapes have to be drawn from its colours
  // alone. FocusStyle serves here because it makes the three drawing functions callable.
  FocusStyle* style = held(new FocusStyle);
  style->set_light(Gtk::STATE_NORMAL, color(kRed));
  style->set_dark(Gtk::STATE_NORMAL, color(kBlue));
  style->set_fg(Gtk::STATE_NORMAL, color(kGreen));
  // Only a model for the pixmaps; nothing is drawn on the root window itself.
  GdkWindow* root = gdk_get_default_root_window();
  struct Probe {
    int x, y;
    guint32 rgb;
  };
  // With 21 pixels a side there is a true middle at 10, so (10, 0) and (10, 20) are the top and
  // bottom of an oval and (10, 10) is its centre.
  struct Case {
    const char* what;
    std::function<void(Gdk::Drawable*, const Gdk::Rectangle*)> draw;
    std::vector<Probe> probes;
  } cases[] = {
      {"raised oval",
       [&](Gdk::Drawable* d, const Gdk::Rectangle* area) {
         // Light falls from above: the upper arc is light and the lower one dark. The white centre
         // shows that the oval is not filled.
         style->draw_oval_impl(d, Gtk::STATE_NORMAL, Gtk::SHADOW_OUT, area, nullptr, "", 0, 0, 21,
                               21);
       },
       {{10, 0, kRed}, {10, 20, kBlue}, {10, 10, kWhite}}},
      {"sunken oval",
       [&](Gdk::Drawable* d, const Gdk::Rectangle* area) {
         // The same arcs with the two colours exchanged.
         style->draw_oval_impl(d, Gtk::STATE_NORMAL, Gtk::SHADOW_IN, area, nullptr, "", 0, 0, 21,
                               21);
       },
       {{10, 0, kBlue}, {10, 20, kRed}}},
      {"oval without shadow",
       [&](Gdk::Drawable* d, const Gdk::Rectangle* area) {
         style->draw_oval_impl(d, Gtk::STATE_NORMAL, Gtk::SHADOW_NONE, area, nullptr, "", 0, 0, 21,
                               21);
       },
       {{10, 0, kWhite}, {10, 20, kWhite}}},
      {"cross",
       [&](Gdk::Drawable* d, const Gdk::Rectangle* area) {
         // The diagonals run corner to corner and cross at (10, 10); the top middle lies between
         // them and stays white.
         style->draw_cross_impl(d, Gtk::STATE_NORMAL, Gtk::SHADOW_OUT, area, nullptr, "", 0, 0, 21,
                                21);
       },
       {{0, 0, kGreen}, {10, 10, kGreen}, {20, 0, kGreen}, {10, 0, kWhite}}},
      {"ramp to the right",
       [&](Gdk::Drawable* d, const Gdk::Rectangle* area) {
         // The ramp widens in the arrow's direction: near the right edge it already covers row 2,
         // while near the left edge rows 1 and 19 are still clear.
         style->draw_ramp_impl(d, Gtk::STATE_NORMAL, Gtk::SHADOW_OUT, area, nullptr, "",
                               Gtk::ARROW_RIGHT, 0, 0, 21, 21);
       },
       {{19, 10, kGreen}, {19, 2, kGreen}, {1, 1, kWhite}, {1, 19, kWhite}}},
      {"ramp upwards",
       [&](Gdk::Drawable* d, const Gdk::Rectangle* area) {
         // The same wedge turned, so the wide end is at the top and the two bottom corners stay
         // white.
         style->draw_ramp_impl(d, Gtk::STATE_NORMAL, Gtk::SHADOW_OUT, area, nullptr, "",
                               Gtk::ARROW_UP, 0, 0, 21, 21);
       },
       {{10, 1, kGreen}, {2, 1, kGreen}, {1, 19, kWhite}, {19, 19, kWhite}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GdkPixmap* pixmap = filled_pixmap(root, 21, 21, kWhite);
    c.draw(drawable_of(pixmap), nullptr);
    for (const Probe& p : c.probes) {
      EXPECT_EQ(pixel_at(pixmap, p.x, p.y), p.rgb) << "at " << p.x << "," << p.y;
    }
    // Nothing is drawn outside the area.
    GdkPixmap* clipped = filled_pixmap(root, 21, 21, kWhite);
    // Lies wholly beyond the 21 by 21 pixmap, so a function that honours the area leaves each
    // probed pixel white, including those coloured in the first run.
    Gdk::Rectangle nowhere(30, 30, 5, 5);
    c.draw(drawable_of(clipped), &nowhere);
    for (const Probe& p : c.probes) EXPECT_EQ(pixel_at(clipped, p.x, p.y), kWhite);
    g_object_unref(pixmap);
    g_object_unref(clipped);
  }
  style->unref();
}

TEST(Styles, ColoursContextsAndBackground) {
  testing_support::LogCapture log("Orva::Gtk", kWarningsAndCriticals);
  Gtk::Style* style = held(new Gtk::Style);
  const guint32 marker = 0x2070C0;
  style->set_bg(Gtk::STATE_PRELIGHT, color(marker));
  EXPECT_EQ(rgb_of(*style->bg(Gtk::STATE_PRELIGHT).gdk_color()), marker);
  // The addresses are equal, so the getter gives a view of the colour inside the toolkit's style
  // and not a copy of it.
  EXPECT_EQ(style->bg(Gtk::STATE_PRELIGHT).gdk_color(),
            &style->gtk_style()->bg[GTK_STATE_PRELIGHT]);
  EXPECT_EQ(style->black().gdk_color(), &style->gtk_style()->black);
  // No contexts before the style is attached to a window.
  EXPECT_EQ(style->fg_gc(Gtk::STATE_NORMAL), nullptr);

  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_move(GTK_WINDOW(window), 0, 0);
  gtk_window_set_default_size(GTK_WINDOW(window), 40, 40);
  gtk_widget_show(window);
  // Pixels are read back from this window later, which needs it to be viewable and not merely
  // shown.
  pump_until([&] { return gdk_window_is_viewable(window->window); });
  GtkStyle* attached = gtk_style_attach(style->gtk_style(), window->window);
  ASSERT_EQ(attached, style->gtk_style());
  // The states vary from row to row, so a getter that ignored its argument or read a neighbouring
  // array would return another context than the one expected.
  struct Case {
    const char* what;
    Gdk::GC* proxy;
    GdkGC* toolkit;
  } cases[] = {
      {"fg", style->fg_gc(Gtk::STATE_ACTIVE), attached->fg_gc[GTK_STATE_ACTIVE]},
      {"bg", style->bg_gc(Gtk::STATE_PRELIGHT), attached->bg_gc[GTK_STATE_PRELIGHT]},
      {"light", style->light_gc(Gtk::STATE_NORMAL), attached->light_gc[GTK_STATE_NORMAL]},
      {"dark", style->dark_gc(Gtk::STATE_SELECTED), attached->dark_gc[GTK_STATE_SELECTED]},
      {"mid", style->mid_gc(Gtk::STATE_INSENSITIVE), attached->mid_gc[GTK_STATE_INSENSITIVE]},
      {"text", style->text_gc(Gtk::STATE_NORMAL), attached->text_gc[GTK_STATE_NORMAL]},
      {"base", style->base_gc(Gtk::STATE_NORMAL), attached->base_gc[GTK_STATE_NORMAL]},
      {"black", style->black_gc(), attached->black_gc},
      {"white", style->white_gc(), attached->white_gc},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_NE(c.proxy, nullptr);
    EXPECT_EQ(c.proxy->gdk_gc(), c.toolkit);
  }
  EXPECT_EQ(style->bg_pixmap(Gtk::STATE_NORMAL), nullptr);
  // "The parent's background" is a marker, not a pixmap to wrap.
  attached->bg_pixmap[GTK_STATE_ACTIVE] = reinterpret_cast<GdkPixmap*>(GDK_PARENT_RELATIVE);
  EXPECT_EQ(style->bg_pixmap(Gtk::STATE_ACTIVE), nullptr);
  // Taken out again so that the marker written by hand is not in the style when it is detached and
  // freed.
  attached->bg_pixmap[GTK_STATE_ACTIVE] = nullptr;

  Gdk::Window* gdk_window =
      dynamic_cast<Gdk::Window*>(Object::_private_wrap(G_OBJECT(window->window), false));
  style->install_window_background(gdk_window, Gtk::STATE_PRELIGHT);
  // Setting a background changes nothing already on screen; clearing the window is what paints it.
  gdk_window_clear(window->window);
  EXPECT_TRUE(pump_until([&] { return pixel_at(window->window, 5, 5) == marker; }));
  EXPECT_EQ(pixel_at(window->window, 5, 5), marker);
  // Has to come before the two refused calls below, which log on purpose.
  EXPECT_TRUE(log.messages().empty());

  // A state outside the arrays is refused and reads the normal state's.
  EXPECT_EQ(&style->fg(static_cast<Gtk::StateType>(7)), &style->fg(Gtk::STATE_NORMAL));
  style->set_text(static_cast<Gtk::StateType>(-1), color(kRed));
  // One critical for reading state 7 and one for writing state -1; reading the normal state adds
  // none.
  EXPECT_EQ(log.texts(G_LOG_LEVEL_CRITICAL).size(), 2u);

  gtk_style_detach(attached);
  gtk_widget_destroy(window);
  style->unref();
}

TEST(Styles, FontDescriptionIsCopiedInAndKeptOnTheStyle) {
  Gtk::Style* style = held(new Gtk::Style);
  Pango::FontDescription mine("Sans Bold 18");
  style->set_font_description(mine);
  // The pointers differ while the contents are equal: the style holds a copy, so caller and style
  // each free their own.
  EXPECT_NE(style->gtk_style()->font_desc, mine.pango_font_description());
  EXPECT_TRUE(
      pango_font_description_equal(style->gtk_style()->font_desc, mine.pango_font_description()));
  const Pango::FontDescription& first = style->font_description();
  // Repeated calls return the same object, so a caller may keep the reference for as long as the
  // style lives.
  EXPECT_EQ(&style->font_description(), &first);
  EXPECT_EQ(first.to_string(), "Sans Bold 18");
  // Other GLib code finds it under the published key.
  EXPECT_EQ(g_object_get_qdata(style->g_object(), g_quark_from_string("__orva_font_desc_quark")),
            &first);
  style->set_font_description(Pango::FontDescription("Serif Italic 8"));
  // The new font is written into the existing description instead of replacing it, so the
  // reference taken earlier now reads the new value. The temporary passed in is already gone by
  // then.
  EXPECT_EQ(&style->font_description(), &first);
  EXPECT_EQ(first.to_string(), "Serif Italic 8");
  // Freeing the style frees its copy, not the caller's description.
  style->unref();
  // The style was the last user of its own copy, and freeing it must leave this description
  // readable.
  EXPECT_EQ(mine.to_string(), "Sans Bold 18");
}

// A green background merged into a button and then into its label, the
// same resource style for both: both show green, and nothing is logged.
TEST(Styles, ResourceStyleTurnsButtonAndLabelGreen) {
  park_pointer();
  testing_support::LogCapture log({"Orva", "Orva::Gtk", "Gtk", "GLib-GObject"},
                                  kWarningsAndCriticals);
  Gtk::Button* button = new Gtk::Button;
  button->set_usize(120, 40);
  GtkWidget* label = gtk_label_new("Green");
  gtk_container_add(GTK_CONTAINER(button->gtk_widget()), label);
  Gtk::RcStyle* rc_style = new Gtk::RcStyle;
  rc_style->set_bg(Gtk::STATE_NORMAL, color(kGreen));
  // The first call takes over the floating reference, and the style must survive it, since the
  // label is given the same one next.
  button->modify_style(rc_style);
  dynamic_cast<Gtk::Widget*>(Object::wrap(G_OBJECT(label)))->modify_style(rc_style);
  GtkWidget* window = show_in_toplevel(button->gtk_widget(), 140, 60);

  const GtkAllocation& box = button->gtk_widget()->allocation;
  const GtkAllocation& text = label->allocation;
  GdkWindow* on_screen = button->gtk_widget()->window;
  EXPECT_TRUE(
      pump_until([&] { return pixel_at(on_screen, box.x + 4, box.y + box.height / 2) == kGreen; }));
  EXPECT_EQ(pixel_at(on_screen, box.x + 4, box.y + box.height / 2), kGreen);
  // The label has no window either, so its allocation is in the same coordinates; the green in its
  // corner is the button's background showing behind it.
  EXPECT_EQ(pixel_at(on_screen, text.x, text.y), kGreen);
  // The label paints no background of its own, so its colour has to be checked in its style and
  // not on screen.
  EXPECT_EQ(rgb_of(label->style->bg[GTK_STATE_NORMAL]), kGreen);
  // The merged styles are the toolkit's own, seen as Styles.
  Gtk::Widget* label_proxy = dynamic_cast<Gtk::Widget*>(Object::wrap(G_OBJECT(label)));
  ASSERT_NE(label_proxy->style(), nullptr);
  EXPECT_EQ(label_proxy->style()->gtk_style(), label->style);
  EXPECT_EQ(rgb_of(*label_proxy->style()->bg(Gtk::STATE_NORMAL).gdk_color()), kGreen);
  EXPECT_EQ(rgb_of(button->gtk_widget()->style->bg[GTK_STATE_NORMAL]), kGreen);
  gtk_widget_destroy(window);
  EXPECT_EQ(log.messages(), std::vector<std::string>());
}

// Each row holds the four methods for one kind of colour as member pointers, so that the same
// steps run for all four kinds.
TEST(RcStyles, ColourFlagsPerStateAndKind) {
  struct Case {
    const char* what;
    void (Gtk::RcStyle::*set)(Gtk::StateType, const Gdk::Color&);
    bool (Gtk::RcStyle::*is_set)(Gtk::StateType) const;
    void (Gtk::RcStyle::*unset)(Gtk::StateType);
    const Gdk::Color& (Gtk::RcStyle::*get)(Gtk::StateType) const;
    // The kind's bit in the toolkit's color_flags, which has one entry per state.
    unsigned int bit;
  } cases[] = {
      {"fg", &Gtk::RcStyle::set_fg, &Gtk::RcStyle::fg_set, &Gtk::RcStyle::unset_fg,
       &Gtk::RcStyle::fg, 1},
      {"bg", &Gtk::RcStyle::set_bg, &Gtk::RcStyle::bg_set, &Gtk::RcStyle::unset_bg,
       &Gtk::RcStyle::bg, 2},
      {"text", &Gtk::RcStyle::set_text, &Gtk::RcStyle::text_set, &Gtk::RcStyle::unset_text,
       &Gtk::RcStyle::text, 4},
      {"base", &Gtk::RcStyle::set_base, &Gtk::RcStyle::base_set, &Gtk::RcStyle::unset_base,
       &Gtk::RcStyle::base, 8},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gtk::RcStyle* style = held(new Gtk::RcStyle);
    (style->*c.set)(Gtk::STATE_PRELIGHT, color(kGreen));
    // Compared for equality and not masked, so a setter that also raised another kind's bit would
    // fail.
    EXPECT_EQ(static_cast<unsigned int>(style->gtk_rc_style()->color_flags[GTK_STATE_PRELIGHT]),
              c.bit);
    EXPECT_TRUE((style->*c.is_set)(Gtk::STATE_PRELIGHT));
    for (Gtk::StateType other :
         {Gtk::STATE_NORMAL, Gtk::STATE_ACTIVE, Gtk::STATE_SELECTED, Gtk::STATE_INSENSITIVE}) {
      EXPECT_FALSE((style->*c.is_set)(other));
    }
    (style->*c.unset)(Gtk::STATE_PRELIGHT);
    EXPECT_FALSE((style->*c.is_set)(Gtk::STATE_PRELIGHT));
    // Unsetting clears the flag and leaves the colour as it was; the flag alone says whether the
    // colour counts.
    EXPECT_EQ(rgb_of(*(style->*c.get)(Gtk::STATE_PRELIGHT).gdk_color()), kGreen);
    style->unref();
  }
  Gtk::RcStyle* both = held(new Gtk::RcStyle);
  both->set_fg(Gtk::STATE_NORMAL, color(kRed));
  both->set_text(Gtk::STATE_NORMAL, color(kBlue));
  // The kinds share one entry per state, so a second setter must add its bit: 1 for fg and 4 for
  // text make 5.
  EXPECT_EQ(static_cast<unsigned int>(both->gtk_rc_style()->color_flags[GTK_STATE_NORMAL]),
            1u | 4u);
  // A state outside the arrays is refused; the normal state takes the write.
  testing_support::LogCapture log("Orva::Gtk", kWarningsAndCriticals);
  both->set_base(static_cast<Gtk::StateType>(5), color(kGreen));
  // The refused state 5 is one past the last, insensitive at 4. The write lands on the normal
  // state, whose flags go from 5 to 13.
  EXPECT_TRUE(both->base_set(Gtk::STATE_NORMAL));
  EXPECT_EQ(log.texts(G_LOG_LEVEL_CRITICAL).size(), 1u);
  both->unref();
}

TEST(RcStyles, NamesAndFontsWarnWhenUnset) {
  testing_support::LogCapture log("Orva::Gtk", kWarningsAndCriticals);
  Gtk::RcStyle* style = held(new Gtk::RcStyle);
  EXPECT_FALSE(style->name_set());
  // Reading the name while it is unset logs a warning; the same read after set_name does not.
  EXPECT_EQ(style->name(), "");
  style->set_name("");
  EXPECT_TRUE(style->name_set());
  EXPECT_EQ(style->name(), "");
  style->set_name(std::string("buttons"));
  EXPECT_EQ(style->name(), "buttons");
  style->unset_name();
  EXPECT_FALSE(style->name_set());

  style->set_bg_pixmap_name(Gtk::STATE_ACTIVE, "stone.xpm");
  // The flag is kept per state: setting the active state's name leaves the normal state unset, and
  // reading that one warns.
  EXPECT_TRUE(style->bg_pixmap_set(Gtk::STATE_ACTIVE));
  EXPECT_FALSE(style->bg_pixmap_set(Gtk::STATE_NORMAL));
  EXPECT_EQ(style->bg_pixmap_name(Gtk::STATE_ACTIVE), "stone.xpm");
  EXPECT_EQ(style->bg_pixmap_name(Gtk::STATE_NORMAL), "");
  style->unset_bg_pixmap(Gtk::STATE_ACTIVE);
  EXPECT_FALSE(style->bg_pixmap_set(Gtk::STATE_ACTIVE));

  EXPECT_FALSE(style->font_description_set());
  // The result is ignored; the call is here for the warning it logs.
  style->font_description();
  Pango::FontDescription mine("Sans Italic 8");
  style->set_font_description(mine);
  EXPECT_TRUE(style->font_description_set());
  EXPECT_NE(style->gtk_rc_style()->font_desc, mine.pango_font_description());
  const Pango::FontDescription& kept = style->font_description();
  EXPECT_EQ(kept.to_string(), "Sans Italic 8");
  style->set_font_description(Pango::FontDescription("Serif 12"));
  // As with a Style, a later font is written into the same object, so the reference stays good
  // across the second set.
  EXPECT_EQ(&style->font_description(), &kept);
  EXPECT_EQ(kept.to_string(), "Serif 12");
  style->unset_font_description();
  EXPECT_FALSE(style->font_description_set());

  // One warning for each of the three reads made while unset, in call order. The setters, the flag
  // tests and the reads after a set add nothing.
  EXPECT_EQ(log.texts(G_LOG_LEVEL_WARNING),
            (std::vector<std::string>{"RcStyle name is unset!",
                                      "RcStyle background pixmap name is unset!",
                                      "RcStyle font description is unset!"}));
  style->unref();
  EXPECT_EQ(mine.to_string(), "Sans Italic 8");
}

TEST(Styles, PushedStyleGoesToWidgetsMadeUntilPopped) {
  testing_support::LogCapture log("Orva::Gtk", kWarningsAndCriticals);
  Gtk::Style* pushed = new Gtk::Style;
  GtkStyle* toolkit_style = pushed->gtk_style();
  // Goes to null when the style is freed, so this pointer serves both to compare styles and to see
  // the end of the style's life.
  g_object_add_weak_pointer(G_OBJECT(toolkit_style), reinterpret_cast<gpointer*>(&toolkit_style));
  Gtk::Widget::push_style(pushed);
  // Pushing takes over the floating reference, so the test has nothing to release.
  EXPECT_FALSE(pushed->floating());
  Gtk::Button* made_while_pushed = new Gtk::Button;
  made_while_pushed->ref();
  made_while_pushed->sink();
  EXPECT_EQ(made_while_pushed->gtk_widget()->style, toolkit_style);
  Gtk::Widget::pop_style();
  // The button still holds the style; the library's reference is gone.
  ASSERT_NE(toolkit_style, nullptr);
  // The one reference left belongs to the button made while the style was pushed.
  EXPECT_EQ(G_OBJECT(toolkit_style)->ref_count, 1u);
  Gtk::Button* made_after = new Gtk::Button;
  made_after->ref();
  made_after->sink();
  // With the stack popped, a new button no longer picks up the style.
  EXPECT_NE(made_after->gtk_widget()->style, toolkit_style);
  Gtk::Widget::pop_style();
  Gtk::Widget::push_style(nullptr);
  // The surplus pop and the push of null together log exactly one critical, and neither disturbs
  // the buttons.
  EXPECT_EQ(log.texts(G_LOG_LEVEL_CRITICAL).size(), 1u);
  made_while_pushed->destroy();
  made_while_pushed->unref();
  made_after->destroy();
  made_after->unref();
  // The first button was the last holder, so the style goes with it.
  EXPECT_EQ(toolkit_style, nullptr);
}
