// Labels, status bars, progress bars, separators and tooltips: what they draw
// on the screen as their settings change, the status bar's bridged push and
// pop notifications, a tooltip brought up by the resting pointer, and the
// toolkit's own objects wrapped to these classes.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <orva/gtk/button.h>
#include <orva/gtk/hseparator-class.h>
#include <orva/gtk/label-class.h>
#include <orva/gtk/misc-class.h>
#include <orva/gtk/progress-bar-class.h>
#include <orva/gtk/separator-class.h>
#include <orva/gtk/statusbar-class.h>
#include <orva/gtk/tooltips-class.h>
#include <orva/gtk/hbox.h>
#include <orva/gtk/vbox.h>
#include <orva/gtk/vseparator-class.h>
#include <orva/gtk/window.h>

#include <cmath>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "gtk-test-env.h"
#include "toolkit-wrapping.h"
#include "lambda-slot.h"
#include "log-capture.h"
#include "screen-view.h"
#include "x-input.h"

using namespace Orva;
using gtk_test::connect_lambda;
using gtk_test::Ink;
using gtk_test::ink_of;
using gtk_test::pump_until;
using gtk_test::settle;
using gtk_test::unregistered_child_of;

namespace {

// `child` alone in a top-level window of the given size, shown at the top
// left of the screen and drawn.
Gtk::Window* show_alone(Gtk::Widget* child, int width, int height) {
  // The caller gets the window and must destroy it. That takes the child with it, so tests that
  // use this helper don't ref or sink the child themselves.
  Gtk::Window* window = new Gtk::Window;
  window->set_default_size(width, height);
  window->add(child);
  window->show_all();
  // The child being mapped is not enough, since the tests go on to read pixels from the screen, so
  // the top-level's GDK window must be viewable too. The result is ignored: if the wait runs out,
  // the caller's own ink checks fail instead.
  pump_until(
      [&] { return child->mapped() && gdk_window_is_viewable(window->gtk_widget()->window); });
  settle();
  return window;
}

}  // namespace

// Types without a proxy class of their own come out as their nearest wrapped ancestor:
// GtkAccelLabel as Label, GtkArrow and GtkImage as ConcreteMisc. The table pins the exact C++
// class, so a more general proxy would fail as well.
TEST(Labels, ToolkitMadeObjectsWrapToTheirClass) {
  struct Case {
    const char* what;
    // A function rather than a ready object, so nothing is created until the loop reaches the case
    // and a failure falls under its trace.
    std::function<GObject*()> make;
    // Held by reference because std::type_info cannot be copied; what typeid refers to lives until
    // the program ends.
    const std::type_info& proxy_class;
  } cases[] = {
      {"GtkLabel", [] { return G_OBJECT(gtk_label_new("x")); }, typeid(Gtk::Label)},
      {"GtkAccelLabel", [] { return G_OBJECT(gtk_accel_label_new("x")); }, typeid(Gtk::Label)},
      {"GtkArrow", [] { return G_OBJECT(gtk_arrow_new(GTK_ARROW_UP, GTK_SHADOW_IN)); },
       typeid(Gtk::Private::ConcreteMisc)},
      {"GtkImage", [] { return G_OBJECT(gtk_image_new()); }, typeid(Gtk::Private::ConcreteMisc)},
      {"GtkStatusbar", [] { return G_OBJECT(gtk_statusbar_new()); }, typeid(Gtk::Statusbar)},
      {"GtkProgressBar", [] { return G_OBJECT(gtk_progress_bar_new()); }, typeid(Gtk::ProgressBar)},
      {"GtkHSeparator", [] { return G_OBJECT(gtk_hseparator_new()); }, typeid(Gtk::HSeparator)},
      {"GtkVSeparator", [] { return G_OBJECT(gtk_vseparator_new()); }, typeid(Gtk::VSeparator)},
      {"GtkSeparator subclass",
       [] {
         // GtkSeparator is abstract and cannot be instantiated, so a subclass is made for it. No
         // proxy class is registered for that subclass, which forces the fall back to the
         // parent's.
         return G_OBJECT(
             g_object_new(unregistered_child_of(GTK_TYPE_SEPARATOR, "TestSeparator"), nullptr));
       },
       typeid(Gtk::Private::ConcreteSeparator)},
      {"GtkTooltips", [] { return G_OBJECT(gtk_tooltips_new()); }, typeid(Gtk::Tooltips)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gtk_test::expect_wraps_to(c.make(), c.proxy_class);
  }
}

// A proxy's constructor does not make a plain toolkit object: the instance belongs to a GType
// derived directly from the toolkit's type, with the Orva_ name. Wrapping that instance must give
// back the same proxy, not a second one.
TEST(Labels, ConstructorsMakeFloatingObjectsOfTheirProxyType) {
  struct Case {
    std::function<Object*()> make;
    const char* type_name;
    GType toolkit_type;
  } cases[] = {
      {[] { return new Gtk::Label; }, "Orva_Gtk_Label", GTK_TYPE_LABEL},
      {[] { return new Gtk::Label("Text"); }, "Orva_Gtk_Label", GTK_TYPE_LABEL},
      {[] { return new Gtk::Statusbar; }, "Orva_Gtk_Statusbar", GTK_TYPE_STATUSBAR},
      {[] { return new Gtk::ProgressBar; }, "Orva_Gtk_ProgressBar", GTK_TYPE_PROGRESS_BAR},
      {[] { return new Gtk::HSeparator; }, "Orva_Gtk_HSeparator", GTK_TYPE_HSEPARATOR},
      {[] { return new Gtk::VSeparator; }, "Orva_Gtk_VSeparator", GTK_TYPE_VSEPARATOR},
      {[] { return new Gtk::Tooltips; }, "Orva_Gtk_Tooltips", GTK_TYPE_TOOLTIPS},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type_name);
    Object* proxy = c.make();
    GObject* object = proxy->g_object();
    GType type = G_OBJECT_TYPE(object);
    EXPECT_STREQ(g_type_name(type), c.type_name);
    EXPECT_EQ(g_type_parent(type), c.toolkit_type);
    EXPECT_EQ(Object::wrap(object), proxy);
    // Sinking ends the floating state and leaves the count alone.
    EXPECT_TRUE(proxy->floating());
    EXPECT_TRUE(g_object_is_floating(object));
    // This reference keeps the object alive once the floating one is gone. The count is read after
    // it is taken, so sinking shows up as exactly one less and the reference taken here remains.
    proxy->ref();
    guint count = object->ref_count;
    proxy->sink();
    EXPECT_FALSE(proxy->floating());
    EXPECT_EQ(object->ref_count, count - 1);
    // Destroying comes before the last unref so that the object is still valid during the call.
    // The cast holds for the whole table, since GtkTooltips, though no widget, is a GtkObject too.
    gtk_object_destroy(GTK_OBJECT(object));
    proxy->unref();
  }
}

// All cases start from alignment (0.5, 1.0) and padding (3, 4), and the table lists the full state
// expected afterwards. Setting y padding to 9, for example, must give padding (3, 9) with the
// alignment untouched.
TEST(Misc, EachAxisSetterKeepsTheOther) {
  struct Case {
    const char* what;
    std::function<void(Gtk::Misc*)> change;
    float x_alignment, y_alignment;
    int x_padding, y_padding;
  } cases[] = {
      {"x alignment", [](Gtk::Misc* m) { m->set_x_alignment(0.0f); }, 0.0f, 1.0f, 3, 4},
      {"y alignment", [](Gtk::Misc* m) { m->set_y_alignment(0.25f); }, 0.5f, 0.25f, 3, 4},
      {"x padding", [](Gtk::Misc* m) { m->set_x_padding(7); }, 0.5f, 1.0f, 7, 4},
      {"y padding", [](Gtk::Misc* m) { m->set_y_padding(9); }, 0.5f, 1.0f, 3, 9},
      {"both", [](Gtk::Misc* m) { m->set_alignment(1.0f, 0.0f); }, 1.0f, 0.0f, 3, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gtk::Label* label = new Gtk::Label("x");
    // No container takes this label, so the test owns it: ref, then sink the floating reference,
    // and at the end destroy and unref.
    label->ref();
    label->sink();
    // The two axes start from different values, so a setter that wrote to the wrong axis or
    // swapped them would be noticed. The alignments used are exact in binary, which allows
    // comparing floats for equality.
    label->set_alignment(0.5f, 1.0f);
    label->set_padding(3, 4);
    c.change(label);
    EXPECT_EQ(label->x_alignment(), c.x_alignment);
    EXPECT_EQ(label->y_alignment(), c.y_alignment);
    EXPECT_EQ(label->x_padding(), c.x_padding);
    EXPECT_EQ(label->y_padding(), c.y_padding);
    // The toolkit is asked directly as well, so the proxy's getters cannot merely agree with its
    // setters. Alignments lie between 0 and 1, so a -1 left in place would show that nothing was
    // written.
    float x = -1, y = -1;
    gtk_misc_get_alignment(label->gtk_misc(), &x, &y);
    EXPECT_EQ(x, c.x_alignment);
    EXPECT_EQ(y, c.y_alignment);
    label->destroy();
    label->unref();
  }
}

// The label's text is its own: reading it must neither free nor keep it.
TEST(Label, TextIsCopiedFromTheLabel) {
  Gtk::Label* label = new Gtk::Label(std::string("Hello"));
  label->ref();
  label->sink();
  // Read twice on purpose: a getter that freed the label's string would spoil the second read.
  EXPECT_EQ(label->text(), "Hello");
  EXPECT_EQ(label->text(), "Hello");
  label->set_text("Bye");
  EXPECT_EQ(label->text(), "Bye");
  label->set_text(std::string());
  EXPECT_EQ(label->text(), "");
  EXPECT_EQ(Gtk::Label().text(), "");
  // A toolkit-made label reads the same way.
  GtkWidget* made = gtk_label_new("Made");
  // A new widget starts out floating and no container adopts this one, so the reference is taken
  // over here and dropped by the unref below.
  g_object_ref_sink(made);
  EXPECT_EQ(dynamic_cast<Gtk::Label*>(Object::wrap(G_OBJECT(made)))->text(), "Made");
  // Asked of the toolkit after the proxy has read it, to show that the reading left the label's
  // own string intact.
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(made)), "Made");
  gtk_widget_destroy(made);
  g_object_unref(made);
  label->destroy();
  label->unref();
}

// The label is far wider than its text, so the x alignment decides which end the ink sits at. Both
// edges of the ink are checked: one must be near the padding, and the other must stay in the same
// half.
TEST(Label, AlignmentMovesTheDrawnText) {
  struct Case {
    float x_alignment;
    bool text_at_left;
  } cases[] = {{0.0f, true}, {1.0f, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.x_alignment);
    Gtk::Label* label = new Gtk::Label("Orva");
    label->set_padding(4, 4);
    label->set_x_alignment(c.x_alignment);
    Gtk::Window* window = show_alone(label, 300, 40);
    Ink ink = ink_of(label->gtk_widget());
    ASSERT_GT(ink.count, 0);
    int width = label->allocation().width();
    // With a width of 300 and 4 pixels of padding, left-aligned ink must start by column 6 and end
    // before 150. Right-aligned ink must reach at least column 293 and start after 150. The extra
    // 2 and 3 pixels allow for the space around the glyphs.
    if (c.text_at_left) {
      EXPECT_LE(ink.left, 4 + 2);
      EXPECT_LT(ink.right, width / 2);
    } else {
      EXPECT_GE(ink.right, width - 4 - 3);
      EXPECT_GT(ink.left, width / 2);
    }
    window->destroy();
  }
}

// Two lines of different length: the justification sets the short one
// against the long one.
TEST(Label, JustificationSetsTheLinesAgainstEachOther) {
  struct Case {
    const char* what;
    Gtk::Justification justification;
  } cases[] = {
      {"left", Gtk::JUSTIFY_LEFT}, {"right", Gtk::JUSTIFY_RIGHT}, {"center", Gtk::JUSTIFY_CENTER}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gtk::Label* label = new Gtk::Label("ab\nA much longer line");
    label->set_padding(4, 0);
    // A y alignment of 0, with no vertical padding, puts the text at the very top of the label.
    // The row ranges measured below depend on that.
    label->set_alignment(0.5f, 0.0f);
    label->set_justify(c.justification);
    EXPECT_EQ(label->justify(), c.justification);
    Gtk::Window* window = show_alone(label, 300, 80);
    int line_height = 0;
    // The layout's height covers both lines, which share one font, so half of it is the height of
    // one line.
    pango_layout_get_pixel_size(gtk_label_get_layout(label->gtk_label()), nullptr, &line_height);
    line_height /= 2;
    // The two numbers are the first row and how many rows to look at: the upper half holds "ab",
    // the lower half the long line.
    Ink short_line = ink_of(label->gtk_widget(), 0, line_height);
    Ink long_line = ink_of(label->gtk_widget(), line_height, line_height);
    ASSERT_GT(short_line.count, 0);
    ASSERT_GT(long_line.count, 0);
    // If the short line were not clearly shorter, left, right and centre would be too close
    // together to tell apart.
    EXPECT_LT(short_line.width(), long_line.width() / 2);
    const int slack = 3;
    switch (c.justification) {
      case Gtk::JUSTIFY_LEFT:
        EXPECT_NEAR(short_line.left, long_line.left, slack);
        break;
      case Gtk::JUSTIFY_RIGHT:
        EXPECT_NEAR(short_line.right, long_line.right, slack);
        break;
      default:
        // Left plus right is twice a line's centre, so comparing the sums compares the centres
        // without halving, and the slack doubles to match. Ink from 80 to 220 and from 140 to 160
        // both add up to 300.
        EXPECT_NEAR(short_line.left + short_line.right, long_line.left + long_line.right,
                    2 * slack);
        // Rules out left justification, where both lines would start at the same column.
        EXPECT_GT(short_line.left, long_line.left + slack);
        break;
    }
    window->destroy();
  }
}

// The order of the cases matters: the unwrapped one runs first and records the height of a single
// line, which the wrapped one is measured against.
TEST(Label, LineWrapBreaksTextAtTheGivenWidth) {
  struct Case {
    bool wrap;
  } cases[] = {{false}, {true}};
  const char* text = "several words that do not fit on one narrow line";
  int one_line_height = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.wrap);
    Gtk::Label* label = new Gtk::Label(text);
    label->set_line_wrap(c.wrap);
    EXPECT_EQ(label->line_wrap(), c.wrap);
    // The requested width is what the text wraps at; a height of -1 leaves the label to ask for as
    // many lines as it needs.
    gtk_widget_set_size_request(label->gtk_widget(), 100, -1);
    Gtk::VBox* box = new Gtk::VBox;
    // Packed without expand or fill, the label gets the height it asks for. As the window's direct
    // child it would be stretched to the window's height and its allocation would say nothing
    // about the lines.
    box->pack_start(label, false, false);
    Gtk::Window* window = show_alone(box, 100, 200);
    Ink ink = ink_of(label->gtk_widget());
    ASSERT_GT(ink.count, 0);
    if (!c.wrap) {
      // One line, cut off at the label's edge.
      one_line_height = label->allocation().height();
      EXPECT_LE(ink.height(), one_line_height);
      EXPECT_GE(ink.right, label->allocation().width() - 6);
    } else {
      // If one line takes 17 pixels, the wrapped label must be at least 51 high. The ink has the
      // looser bound of more than two lines, as it leaves out the blank space above the first
      // glyphs and below the last.
      EXPECT_GE(label->allocation().height(), 3 * one_line_height);
      EXPECT_GT(ink.height(), 2 * one_line_height);
    }
    window->destroy();
  }
}

// Both labels hold the same text in the same window, so extra ink, and ink further down, can come
// only from the underline.
TEST(Label, PatternUnderlinesAndIsKept) {
  Gtk::Label* plain = new Gtk::Label("abcd");
  Gtk::Label* underlined = new Gtk::Label("abcd");
  EXPECT_EQ(underlined->pattern(), "");
  underlined->set_pattern("____");
  EXPECT_EQ(underlined->pattern(), "____");
  Gtk::VBox* box = new Gtk::VBox;
  box->pack_start(plain, false, false);
  box->pack_start(underlined, false, false);
  Gtk::Window* window = show_alone(box, 120, 60);
  Ink without = ink_of(plain->gtk_widget());
  Ink with = ink_of(underlined->gtk_widget());
  ASSERT_GT(without.count, 0);
  EXPECT_GT(with.bottom, without.bottom);
  EXPECT_GT(with.count, without.count);
  // A new text keeps the pattern, as the toolkit does.
  underlined->set_text("efgh");
  EXPECT_EQ(underlined->pattern(), "____");
  // A pattern is matched to the text character by character: an underscore underlines, a space
  // does not. This one underlines the first and third letters.
  underlined->set_pattern(std::string("_ _ "));
  EXPECT_EQ(underlined->pattern(), "_ _ ");
  window->destroy();
}

// An underscore marks the next letter as the key and is taken out of the text. The key comes back
// in lower case, so "_Quit" gives GDK_q. A doubled underscore is a literal one, and a text with no
// marked letter gives GDK_VoidSymbol.
TEST(Label, ParseUlineGivesTheAcceleratorKey) {
  struct Case {
    const char* text;
    const char* shown;
    unsigned int key;
  } cases[] = {
      {"a_bc", "abc", GDK_b},
      {"_Quit", "Quit", GDK_q},
      {"no underline", "no underline", GDK_VoidSymbol},
      {"a__b", "a_b", GDK_VoidSymbol},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Gtk::Label* label = new Gtk::Label;
    label->ref();
    label->sink();
    // Set beforehand so that the check below can tell a cleared pattern from one that was never
    // there.
    label->set_pattern("__");
    EXPECT_EQ(label->parse_uline(std::string(c.text)), c.key);
    EXPECT_EQ(label->text(), c.shown);
    // The underlines are the parsed text's now.
    EXPECT_EQ(label->pattern(), "");
    label->destroy();
    label->unref();
  }
}

namespace {

// Records the hooks of pushes and pops; can leave out the toolkit's own
// handling, which shows the text.
class RecordingStatusbar : public Gtk::Statusbar {
 public:
  // Must be set before the first push or pop, as the hooks use it unchecked. The test owns the
  // vector, which has to outlive the notifications.
  std::vector<std::string>* log = nullptr;
  bool skip_toolkit = false;

 protected:
  // The base class's version passes the notification on to the toolkit; returning without calling
  // it leaves the displayed text as it was.
  void text_pushed_impl(const std::string& text) override {
    if (!skip_toolkit) Gtk::Statusbar::text_pushed_impl(text);
  }
  void text_popped_impl(const std::string& text) override {
    if (!skip_toolkit) Gtk::Statusbar::text_popped_impl(text);
  }
  // The hooks don't look at skip_toolkit, so a notification is logged whether or not the toolkit
  // handled it.
  void on_text_pushed(const std::string& text) override { log->push_back("hook pushed " + text); }
  void on_text_popped(const std::string& text) override { log->push_back("hook popped " + text); }
};

// Reads the toolkit's inner label directly, so it tells what is displayed and not what was last
// pushed.
std::string shown_text(Gtk::Statusbar* statusbar) {
  return gtk_label_get_text(GTK_LABEL(statusbar->gtk_statusbar()->label));
}

}  // namespace

// Hooks and connected slots write to one log, which therefore shows their order as well: for a
// given message the overridden hook runs before the slot.
TEST(Statusbar, PushAndPopShowTheTopMessageAndNotify) {
  std::vector<std::string> log;
  RecordingStatusbar* statusbar = new RecordingStatusbar;
  statusbar->log = &log;
  connect_lambda(statusbar->sig_text_pushed(),
                 [&](const std::string& text) { log.push_back("slot pushed " + text); });
  connect_lambda(statusbar->sig_text_popped(),
                 [&](const std::string& text) { log.push_back("slot popped " + text); });
  Gtk::Window* window = show_alone(statusbar, 200, 30);
  GtkWidget* shown_label = statusbar->gtk_statusbar()->label;

  unsigned int a = statusbar->push("a");
  unsigned int b = statusbar->push(std::string("b"));
  EXPECT_NE(a, 0u);
  EXPECT_NE(a, b);
  EXPECT_EQ(log, (std::vector<std::string>{"hook pushed a", "slot pushed a", "hook pushed b",
                                           "slot pushed b"}));
  EXPECT_EQ(shown_text(statusbar), "b");
  // The label's text changes at once, but its pixels only after the pending redraw, so the main
  // loop has to run before the ink is read.
  settle();
  EXPECT_GT(ink_of(shown_label).count, 0);
  log.clear();

  // A pop reports the message now shown; the last one reports none.
  statusbar->pop();
  EXPECT_EQ(shown_text(statusbar), "a");
  statusbar->pop();
  EXPECT_EQ(shown_text(statusbar), "");
  EXPECT_EQ(log, (std::vector<std::string>{"hook popped a", "slot popped a", "hook popped ",
                                           "slot popped "}));
  settle();
  EXPECT_EQ(ink_of(shown_label).count, 0);
  window->destroy();
}

// The pop at the end is what proves the removal: with "middle" gone from between them, the message
// under "top" is "first". Only text is checked here, so the bar needs no window.
TEST(Statusbar, RemoveDropsAMessageBelowTheTopSilently) {
  std::vector<std::string> log;
  RecordingStatusbar* statusbar = new RecordingStatusbar;
  statusbar->log = &log;
  statusbar->ref();
  statusbar->sink();
  statusbar->push("first");
  unsigned int middle = statusbar->push("middle");
  statusbar->push("top");
  log.clear();
  statusbar->remove(middle);
  EXPECT_EQ(log, std::vector<std::string>{});
  EXPECT_EQ(shown_text(statusbar), "top");
  statusbar->pop();
  EXPECT_EQ(shown_text(statusbar), "first");
  EXPECT_EQ(log, std::vector<std::string>{"hook popped first"});
  statusbar->destroy();
  statusbar->unref();
}

// The toolkit's own handling (showing the text) runs in text_pushed_impl: a
// subclass that leaves it out keeps the old text on show.
TEST(Statusbar, ImplRunsTheToolkitsHandling) {
  struct Case {
    bool skip_toolkit;
    const char* shown;
  } cases[] = {{false, "Ready"}, {true, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skip_toolkit);
    std::vector<std::string> log;
    RecordingStatusbar* statusbar = new RecordingStatusbar;
    statusbar->log = &log;
    statusbar->skip_toolkit = c.skip_toolkit;
    statusbar->ref();
    statusbar->sink();
    statusbar->push("Ready");
    EXPECT_EQ(shown_text(statusbar), c.shown);
    // The same entry is expected in both cases: leaving out the toolkit's handling does not
    // silence the hook.
    EXPECT_EQ(log, std::vector<std::string>{"hook pushed Ready"});
    statusbar->destroy();
    statusbar->unref();
  }
}

// The toolkit makes status bars of the proxy type with no proxy while it
// copies objects; their notifications take the toolkit's own path.
TEST(Statusbar, InstanceWithoutProxyShowsItsMessages) {
  // Creating the proxy GType through g_object_new bypasses the C++ constructor, so the instance
  // runs the overridden class handlers with no proxy to forward to.
  GtkWidget* raw = GTK_WIDGET(g_object_new(Gtk::Private::StatusbarClass::proxy_type(), nullptr));
  g_object_ref_sink(raw);
  gtk_statusbar_push(GTK_STATUSBAR(raw), 1, "raw");
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(GTK_STATUSBAR(raw)->label)), "raw");
  // Must name the context used for the push, since a pop takes away only messages of its own
  // context.
  gtk_statusbar_pop(GTK_STATUSBAR(raw), 1);
  EXPECT_STREQ(gtk_label_get_text(GTK_LABEL(GTK_STATUSBAR(raw)->label)), "");
  gtk_widget_destroy(raw);
  g_object_unref(raw);
}

namespace {

// How many pixels of the bar's middle row have the colour of the filled
// part, and where the first and last of them are.
struct Filled {
  // Columns count from the widget's left edge and last is inclusive. Both stay at -1 when no pixel
  // matches.
  int count = 0, first = -1, last = -1;
};

Filled filled_pixels(Gtk::ProgressBar* bar, unsigned int fill) {
  Filled filled;
  GtkWidget* widget = bar->gtk_widget();
  int y = widget->allocation.height / 2;
  for (int x = 0; x < widget->allocation.width; ++x) {
    if (gtk_test::screen_pixel(widget, x, y) != fill) continue;
    // Tests the count before raising it, so first is set at the first match alone, while last
    // moves on with each further one.
    if (!filled.count++) filled.first = x;
    filled.last = x;
  }
  return filled;
}

}  // namespace

TEST(ProgressBar, FilledPartFollowsTheFraction) {
  Gtk::ProgressBar* bar = new Gtk::ProgressBar;
  Gtk::Window* window = show_alone(bar, 204, 24);
  GtkWidget* widget = bar->gtk_widget();
  // The colour of the filled part depends on the theme, so it is sampled from the middle of a full
  // bar. No text is set that could cover that pixel.
  bar->set_fraction(1.0f);
  settle();
  const unsigned int fill =
      gtk_test::screen_pixel(widget, widget->allocation.width / 2, widget->allocation.height / 2);
  // The full bar, inside the trough's frame.
  const int full = filled_pixels(bar, fill).count;
  // The trough's frame may take a few pixels at the ends: of a width of 204, more than 194 must be
  // filled. This also catches a sampled colour that is not the bar's.
  EXPECT_GT(full, widget->allocation.width - 10);
  struct Case {
    float fraction;
    Gtk::ProgressBar::Orientation orientation;
    bool filled_from_left;
  } cases[] = {
      {0.0f, Gtk::ProgressBar::LEFT_TO_RIGHT, true},
      {0.5f, Gtk::ProgressBar::LEFT_TO_RIGHT, true},
      {1.0f, Gtk::ProgressBar::LEFT_TO_RIGHT, true},
      {0.5f, Gtk::ProgressBar::RIGHT_TO_LEFT, false},
  };
  for (const Case& c : cases) {
    // Names both values, as the fraction 0.5 appears twice in the table with different
    // orientations.
    SCOPED_TRACE(testing::Message() << c.fraction << " orientation " << c.orientation);
    bar->set_orientation(c.orientation);
    EXPECT_EQ(bar->orientation(), c.orientation);
    bar->set_fraction(c.fraction);
    EXPECT_EQ(bar->fraction(), c.fraction);
    settle();
    Filled filled = filled_pixels(bar, fill);
    // Measured against the full bar rather than the widget's width, so the frame does not count.
    // If 200 pixels are filled at 1.0, then 0.5 must give 98 to 102.
    EXPECT_NEAR(filled.count, c.fraction * full, 2);
    // An empty or full bar has no end in the middle, so the direction can be told from the
    // half-filled cases only. With the middle at 102, filling from the left must end before 104
    // and filling from the right must start after 100.
    if (c.fraction > 0 && c.fraction < 1) {
      int middle = widget->allocation.width / 2;
      if (c.filled_from_left) {
        EXPECT_LT(filled.last, middle + 2);
      } else {
        EXPECT_GT(filled.first, middle - 2);
      }
    }
  }
  window->destroy();
}

TEST(ProgressBar, TextAndPulseStep) {
  Gtk::ProgressBar* bar = new Gtk::ProgressBar;
  bar->ref();
  bar->sink();
  // No text of its own, though the toolkit keeps a percentage format.
  EXPECT_EQ(bar->text(), "");
  bar->set_text("Copying");
  EXPECT_EQ(bar->text(), "Copying");
  bar->set_text(std::string("Done"));
  EXPECT_EQ(bar->text(), "Done");
  // A null pointer takes the text away again, and the getter then gives an empty string.
  bar->set_text(nullptr);
  EXPECT_EQ(bar->text(), "");
  // The toolkit keeps doubles: a float comes back as it went in.
  for (float value : {0.25f, 0.1f, 1.0f / 3}) {
    // Neither 0.1f nor a third is exact in binary, yet widening a float to double and narrowing it
    // again loses nothing, so plain equality is the right check.
    bar->set_pulse_step(value);
    EXPECT_EQ(bar->pulse_step(), value);
    bar->set_fraction(value);
    EXPECT_EQ(bar->fraction(), value);
  }
  bar->destroy();
  bar->unref();
}

TEST(Separators, LineRunsAcrossTheirLength) {
  struct Case {
    const char* what;
    std::function<Gtk::Widget*()> make;
    bool horizontal;
  } cases[] = {
      {"horizontal", [] { return new Gtk::HSeparator; }, true},
      {"vertical", [] { return new Gtk::VSeparator; }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gtk::Widget* separator = c.make();
    Gtk::Window* window = show_alone(separator, 100, 100);
    Ink ink = ink_of(separator->gtk_widget());
    ASSERT_GT(ink.count, 0);
    // Swapping the axes lets both kinds share the bounds: in a 100 by 100 window the line must run
    // at least 90 pixels along its length and be at most 4 thick.
    int long_side = c.horizontal ? ink.width() : ink.height();
    int short_side = c.horizontal ? ink.height() : ink.width();
    EXPECT_GE(long_side, 90);
    EXPECT_LE(short_side, 4);
    window->destroy();
  }
}

namespace {

// Searches depth first and stops at the first match. The whole text has to be equal, and a widget
// that is neither a label nor a container ends its branch with false. The list belongs to this
// function but the widgets in it don't, so only the list is freed.
bool has_label_with_text(GtkWidget* widget, const char* text) {
  if (GTK_IS_LABEL(widget)) return g_strcmp0(gtk_label_get_text(GTK_LABEL(widget)), text) == 0;
  if (!GTK_IS_CONTAINER(widget)) return false;
  bool found = false;
  GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
  for (GList* link = children; link && !found; link = link->next) {
    found = has_label_with_text(GTK_WIDGET(link->data), text);
  }
  g_list_free(children);
  return found;
}

// Whether a window on the screen shows the tip `text`.
bool tip_on_screen(const char* text) {
  bool shown = false;
  GList* toplevels = gtk_window_list_toplevels();
  for (GList* link = toplevels; link && !shown; link = link->next) {
    GtkWidget* window = GTK_WIDGET(link->data);
    // The list also holds top-levels that exist but are hidden, so a matching label counts only in
    // a mapped window.
    shown = gtk_widget_get_mapped(window) && has_label_with_text(window, text);
  }
  g_list_free(toplevels);
  return shown;
}

}  // namespace

// A widget without a tip reads as an empty string, both before one is set and after it is unset.
// Neither object has a container to own it, so the test holds a reference to each.
TEST(Tooltips, TipTextPerWidget) {
  Gtk::Tooltips* tooltips = new Gtk::Tooltips;
  tooltips->ref();
  tooltips->sink();
  Gtk::Button* button = new Gtk::Button;
  button->ref();
  button->sink();
  EXPECT_EQ(tooltips->tip(button), "");
  tooltips->set_tip(button, "Hint");
  EXPECT_EQ(tooltips->tip(button), "Hint");
  tooltips->set_tip(button, std::string("Other"));
  EXPECT_EQ(tooltips->tip(button), "Other");
  tooltips->unset_tip(button);
  EXPECT_EQ(tooltips->tip(button), "");

  EXPECT_TRUE(tooltips->enabled());
  tooltips->set_enabled(false);
  EXPECT_FALSE(tooltips->enabled());
  tooltips->set_enabled(true);
  EXPECT_TRUE(tooltips->enabled());
  button->destroy();
  button->unref();
  gtk_object_destroy(GTK_OBJECT(tooltips->g_object()));
  tooltips->unref();
}

TEST(Tooltips, TipShowsWhileThePointerRestsOnTheWidget) {
  Gtk::Tooltips* tooltips = new Gtk::Tooltips;
  tooltips->ref();
  tooltips->sink();
  Gtk::Button* button = new Gtk::Button;
  tooltips->set_tip(button, "Resting hint");
  Gtk::Window* window = show_alone(button, 120, 60);
  GdkScreen* screen = gdk_screen_get_default();
  // Parks the pointer two pixels short of the bottom right corner, far from the window at the top
  // left. On a 1024 by 768 screen that is (1022, 766).
  const std::string far_x = std::to_string(gdk_screen_get_width(screen) - 2);
  const std::string far_y = std::to_string(gdk_screen_get_height(screen) - 2);
  // The pointer may be anywhere when the test starts. Moving it away first means that the later
  // move really enters the button, and it allows checking that no tip is up yet.
  ASSERT_TRUE(gtk_test::run_xdotool({"xdotool", "mousemove", "--sync", far_x, far_y}));
  settle();
  EXPECT_FALSE(tip_on_screen("Resting hint"));

  int x = 0, y = 0;
  gtk_test::screen_point(button->gtk_widget(), 30, 20, &x, &y);
  ASSERT_TRUE(gtk_test::run_xdotool(
      {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)}));
  // The toolkit waits a while before it brings up a tip, so the screen is polled while the main
  // loop runs rather than checked once.
  EXPECT_TRUE(pump_until([] { return tip_on_screen("Resting hint"); }));

  ASSERT_TRUE(gtk_test::run_xdotool({"xdotool", "mousemove", "--sync", far_x, far_y}));
  EXPECT_TRUE(pump_until([] { return !tip_on_screen("Resting hint"); }));
  window->destroy();
  gtk_object_destroy(GTK_OBJECT(tooltips->g_object()));
  tooltips->unref();
}

// Enabling belongs to the group, not to the widget: two groups serve two buttons in one window,
// and disabling one must leave the other working.
TEST(Tooltips, DisabledGroupShowsNoTipWhileAnotherGroupStillDoes) {
  Gtk::Tooltips* off = new Gtk::Tooltips;
  Gtk::Tooltips* on = new Gtk::Tooltips;
  for (Gtk::Tooltips* tips : {off, on}) {
    tips->ref();
    tips->sink();
  }
  Gtk::Button* quiet = new Gtk::Button("quiet");
  Gtk::Button* talking = new Gtk::Button("talking");
  off->set_tip(quiet, "Group off");
  on->set_tip(talking, "Group on");
  off->set_enabled(false);
  Gtk::HBox* row = new Gtk::HBox;
  row->pack_start(quiet);
  row->pack_start(talking);
  Gtk::Window* window = show_alone(row, 240, 60);
  GdkScreen* screen = gdk_screen_get_default();
  const std::string far_x = std::to_string(gdk_screen_get_width(screen) - 2);
  const std::string far_y = std::to_string(gdk_screen_get_height(screen) - 2);
  // Moves the pointer to a point just inside the widget and returns whether the move succeeded, so
  // that callers can assert on it.
  auto rest_on = [](Gtk::Widget* widget) {
    int x = 0, y = 0;
    gtk_test::screen_point(widget->gtk_widget(), 20, 15, &x, &y);
    return gtk_test::run_xdotool(
        {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
  };

  // The enabled group's tip shows, so the pointer rests long enough below.
  ASSERT_TRUE(rest_on(talking));
  EXPECT_TRUE(pump_until([] { return tip_on_screen("Group on"); }));
  ASSERT_TRUE(gtk_test::run_xdotool({"xdotool", "mousemove", "--sync", far_x, far_y}));
  // The first tip has to be gone before the pointer goes to the other button, so that the two
  // checks don't run into each other.
  EXPECT_TRUE(pump_until([] { return !tip_on_screen("Group on"); }));
  ASSERT_TRUE(rest_on(quiet));
  // Expects the wait to run out, so this step takes the full time limit whenever the test passes.
  EXPECT_FALSE(pump_until([] { return tip_on_screen("Group off"); }));

  off->set_enabled(true);
  // The pointer already rests on the button, so it is moved off and back on to enter it afresh
  // with the group enabled.
  ASSERT_TRUE(gtk_test::run_xdotool({"xdotool", "mousemove", "--sync", far_x, far_y}));
  ASSERT_TRUE(rest_on(quiet));
  // The same button and text now give a tip, which shows that it was the disabled group that kept
  // it away before.
  EXPECT_TRUE(pump_until([] { return tip_on_screen("Group off"); }));
  window->destroy();
  for (Gtk::Tooltips* tips : {off, on}) {
    gtk_object_destroy(GTK_OBJECT(tips->g_object()));
    tips->unref();
  }
}
