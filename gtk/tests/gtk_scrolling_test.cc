// Viewports and scrolled windows moving a large child as their adjustments
// and scroll bars say, and notebooks switching pages under tab clicks, with
// the page the bridged switch and its signal report.
#include <gtest/gtest.h>
#include <orva/gdk/wrap-cast.h>
#include <orva/gtk/adjustment.h>
#include <orva/gtk/notebook.h>
#include <orva/gtk/scrolled-window.h>
#include <orva/gtk/viewport.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <utility>
#include <vector>

#include "gtk-test-env.h"
#include "toolkit-wrapping.h"
#include "lambda-slot.h"
#include "log-capture.h"
#include "x-input.h"

using namespace Orva;
using gtk_test::connect_lambda;
using gtk_test::pump_pending;
using gtk_test::pump_until;
using gtk_test::run_xdotool;
using gtk_test::show_in_toplevel;

namespace {

// The page test captures these two levels and expects to catch nothing, so a failed argument check
// inside GTK, which is logged as a critical, fails that test even when the visible result looks
// right.
const GLogLevelFlags kWarningsAndCriticals =
    GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);

// Destroying the toplevel also destroys the widgets inside it, so a test must be finished with its
// contained proxies before calling this. The pump handles the events that the destruction queued,
// instead of leaving them to the next test.
void destroy_toplevel(GtkWidget* window) {
  gtk_widget_destroy(window);
  pump_pending();
}

// Takes a point relative to the widget and sends real X input there. The result tells whether
// xdotool ran, not whether the toolkit has seen the click: that needs the main loop, so callers
// follow up with pump_until.
bool click_at(GtkWidget* widget, int x, int y) {
  int screen_x = 0, screen_y = 0;
  gtk_test::screen_point(widget, x, y, &screen_x, &screen_y);
  // A synchronous move to where the pointer already is waits for a motion
  // that never comes.
  int now_x = -1, now_y = -1;
  gdk_display_get_pointer(gdk_display_get_default(), nullptr, &now_x, &now_y, nullptr);
  // One differing coordinate is enough for a motion event. With the pointer at (100, 40), a target
  // of (100, 60) moves it first, while a target of (100, 40) goes straight to the click.
  if (now_x != screen_x || now_y != screen_y) {
    if (!run_xdotool(
            {"xdotool", "mousemove", "--sync", std::to_string(screen_x), std::to_string(screen_y)}))
      return false;
  }
  return run_xdotool({"xdotool", "click", "1"});
}

// A child far larger than the windows the tests show it in.
GtkWidget* large_child(int width = 600, int height = 600) {
  GtkWidget* area = gtk_drawing_area_new();
  // The size request decides how far a viewport can scroll, because the upper end of its
  // adjustments comes from the child's request. The default of 600 therefore gives both
  // adjustments an upper of 600 in a smaller window.
  gtk_widget_set_size_request(area, width, height);
  return area;
}

// Where `child`'s window sits relative to `viewport`'s, as the user sees
// the contents moved.
std::pair<int, int> offset_in(GtkWidget* viewport, GtkWidget* child) {
  // Pending redraws are flushed before measuring, so the origins are read after the windows have
  // settled.
  gdk_window_process_all_updates();
  int vx = 0, vy = 0, cx = 0, cy = 0;
  // The view window is the fixed frame through which the contents are seen, and the child's window
  // moves behind it. Both origins are in root coordinates, so the subtraction cancels the
  // toplevel's place on the screen: a view at y 300 and a child at y 180 give -120. Both widgets
  // must be realized, and the child must have a window of its own, as a drawing area does.
  gdk_window_get_origin(gtk_viewport_get_view_window(GTK_VIEWPORT(viewport)), &vx, &vy);
  gdk_window_get_origin(child->window, &cx, &cy);
  return {cx - vx, cy - vy};
}

}  // namespace

// The widgets come from the plain C constructors, so they have the toolkit's own types and no
// proxy was made with them. The wrapper has to choose the proxy class from the GType.
TEST(Scrolling, ToolkitMadeObjectsWrapToTheirClass) {
  struct Case {
    const char* what;
    std::function<GtkWidget*()> make;
    // A reference, because std::type_info cannot be copied. The objects that typeid names last for
    // the whole program, so the table may refer to them.
    const std::type_info& proxy_class;
  } cases[] = {
      {"GtkViewport", [] { return gtk_viewport_new(nullptr, nullptr); }, typeid(Gtk::Viewport)},
      {"GtkScrolledWindow", [] { return gtk_scrolled_window_new(nullptr, nullptr); },
       typeid(Gtk::ScrolledWindow)},
      {"GtkNotebook", [] { return gtk_notebook_new(); }, typeid(Gtk::Notebook)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gtk_test::expect_wraps_to(G_OBJECT(c.make()), c.proxy_class);
  }
}

// The counterpart of the test above: a proxy created from C++ registers its object under a derived
// GType, whose direct parent is the toolkit's class.
TEST(Scrolling, ConstructorsMakeTheProxyTypeOfTheirClass) {
  struct Case {
    std::function<Gtk::Widget*()> make;
    const char* type_name;
    GType toolkit_type;
  } cases[] = {
      {[] { return new Gtk::Viewport; }, "Orva_Gtk_Viewport", GTK_TYPE_VIEWPORT},
      {[] {
         // Typed null pointers select the constructor that takes two adjustments and check that it
         // accepts having none.
         Gtk::Adjustment* none = nullptr;
         return new Gtk::Viewport(none, none);
       },
       "Orva_Gtk_Viewport", GTK_TYPE_VIEWPORT},
      {[] { return new Gtk::ScrolledWindow; }, "Orva_Gtk_ScrolledWindow", GTK_TYPE_SCROLLED_WINDOW},
      {[] { return new Gtk::Notebook; }, "Orva_Gtk_Notebook", GTK_TYPE_NOTEBOOK},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type_name);
    Gtk::Widget* proxy = c.make();
    GType type = G_OBJECT_TYPE(proxy->g_object());
    EXPECT_STREQ(g_type_name(type), c.type_name);
    EXPECT_EQ(g_type_parent(type), c.toolkit_type);
    // Wrapping the object must return the proxy that made it. A second proxy for the same object
    // would break the pairing of one to one.
    EXPECT_EQ(Object::wrap(proxy->g_object()), proxy);
    // Nothing else owns the widget here, so the test turns the floating reference into its own.
    // destroy() then runs while that reference keeps the object valid, and unref() gives it up
    // last.
    g_object_ref_sink(proxy->g_object());
    proxy->destroy();
    proxy->unref();
  }
}

// The steps share one viewport and run in order: scrolling by the given adjustments, replacing
// them, and finally the pair setter on a separate recording viewport.
TEST(Viewport, ContentsFollowItsAdjustments) {
  Gtk::Adjustment* h = new Gtk::Adjustment;
  Gtk::Adjustment* v = new Gtk::Adjustment;
  Gtk::Viewport* viewport = new Gtk::Viewport(h, v);
  EXPECT_EQ(viewport->scroll_hadjustment(), h);
  EXPECT_EQ(viewport->scroll_vadjustment(), v);
  EXPECT_FALSE(h->floating());  // the viewport took them over
  EXPECT_FALSE(v->floating());
  GtkWidget* child = large_child();
  gtk_container_add(GTK_CONTAINER(viewport->gtk_widget()), child);
  // The window is smaller than the child on both axes, leaving a scroll range of about 400 across
  // and 450 down. The values set below stay inside it, so none of them is clamped.
  GtkWidget* window = show_in_toplevel(viewport->gtk_widget(), 200, 150);
  // Sized to the child and the window on allocation.
  EXPECT_EQ(h->upper(), 600);
  EXPECT_EQ(v->upper(), 600);
  EXPECT_EQ(offset_in(viewport->gtk_widget(), child), std::make_pair(0, 0));

  // The rows move one axis alone, then both, and end back at the origin, so scrolling back is
  // checked as well. Each row starts from the position the previous one left.
  struct Case {
    float h_value, v_value;
  } cases[] = {{0, 50}, {30, 50}, {120, 300}, {0, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.h_value << "," << c.v_value);
    h->set_value(c.h_value);
    v->set_value(c.v_value);
    pump_pending();
    // The contents move against the value: an adjustment pair of 30 and 50 puts the child at (-30,
    // -50).
    EXPECT_EQ(offset_in(viewport->gtk_widget(), child),
              std::make_pair(-int(c.h_value), -int(c.v_value)));
  }

  // A replaced adjustment no longer moves the contents; a null one gets the
  // viewport a new one.
  h->ref();
  // The reference just taken on h keeps it alive once the viewport lets go of it, since h is still
  // set and compared below.
  Gtk::Adjustment* other = new Gtk::Adjustment;
  viewport->set_scroll_hadjustment(other);
  EXPECT_EQ(viewport->scroll_hadjustment(), other);
  // Work queued by the swap is handled before the values are set. A value is clamped to its
  // adjustment's range, so the new adjustment needs a range that covers 40 first.
  pump_pending();
  // Two different values show which adjustment is in charge: an offset of -40 means the new one,
  // -100 would mean the old one.
  h->set_value(100);
  other->set_value(40);
  pump_pending();
  EXPECT_EQ(offset_in(viewport->gtk_widget(), child).first, -40);
  viewport->set_scroll_vadjustment(nullptr);
  Gtk::Adjustment* made = viewport->scroll_vadjustment();
  ASSERT_NE(made, nullptr);
  // v is compared as an address and nothing more. The viewport's hold on it ended with the
  // replacement, so v must not be dereferenced from here on.
  EXPECT_NE(made, v);
  h->unref();

  // The virtual setters are what the pair setter calls.
  struct Recording : Gtk::Viewport {
    // Lists the setter calls in order. Virtual calls made while the base class is being
    // constructed do not reach the overrides, so the list is empty when the test starts using it.
    std::vector<std::string> calls;
    // Records first and then forwards to the base, so the viewport still gets its adjustment and
    // behaves like a normal one.
    void set_scroll_hadjustment(Gtk::Adjustment* a) override {
      calls.push_back("h");
      Gtk::Viewport::set_scroll_hadjustment(a);
    }
    void set_scroll_vadjustment(Gtk::Adjustment* a) override {
      calls.push_back("v");
      Gtk::Viewport::set_scroll_vadjustment(a);
    }
  };
  Recording* recording = new Recording;
  g_object_ref_sink(recording->g_object());
  // The call goes through the Scrollable interface, so the pair setter can reach the overrides by
  // virtual dispatch alone. Comparing the whole list checks that each setter ran once, horizontal
  // first.
  Gtk::Scrollable* scrollable = recording;
  scrollable->set_scroll_adjustments(nullptr, nullptr);
  EXPECT_EQ(recording->calls, (std::vector<std::string>{"h", "v"}));
  recording->destroy();
  recording->unref();
  destroy_toplevel(window);
}

// Every value is read back twice, through the wrapper and from the toolkit. The cast to
// GtkShadowType works only while both enumerations give their members the same numbers.
TEST(Viewport, ShadowType) {
  Gtk::Viewport* viewport = new Gtk::Viewport;
  g_object_ref_sink(viewport->g_object());
  for (Gtk::ShadowType type : {Gtk::SHADOW_NONE, Gtk::SHADOW_IN, Gtk::SHADOW_OUT,
                               Gtk::SHADOW_ETCHED_IN, Gtk::SHADOW_ETCHED_OUT}) {
    viewport->set_shadow_type(type);
    EXPECT_EQ(viewport->shadow_type(), type);
    EXPECT_EQ(gtk_viewport_get_shadow_type(viewport->gtk_viewport()), GtkShadowType(type));
  }
  viewport->destroy();
  viewport->unref();
}

TEST(ScrolledWindow, StartsWithTwoAdjustmentsOfItsOwn) {
  Gtk::ScrolledWindow* scrolled = new Gtk::ScrolledWindow;
  g_object_ref_sink(scrolled->g_object());
  Gtk::Adjustment* h = scrolled->hadjustment();
  Gtk::Adjustment* v = scrolled->vadjustment();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(v, nullptr);
  EXPECT_NE(h, v);
  for (Gtk::Adjustment* adjustment : {h, v}) {
    // The type name shows that the adjustments were made by the wrapper's own constructor; ones
    // made by the toolkit would be plain GtkAdjustment objects.
    EXPECT_STREQ(G_OBJECT_TYPE_NAME(adjustment->g_object()), "Orva_Gtk_Adjustment");
    EXPECT_FALSE(adjustment->floating());
  }
  // Each scroll bar shows its own.
  EXPECT_EQ(gtk_range_get_adjustment(
                GTK_RANGE(gtk_scrolled_window_get_hscrollbar(scrolled->gtk_scrolled_window()))),
            h->gtk_adjustment());
  EXPECT_EQ(gtk_range_get_adjustment(
                GTK_RANGE(gtk_scrolled_window_get_vscrollbar(scrolled->gtk_scrolled_window()))),
            v->gtk_adjustment());
  scrolled->destroy();
  scrolled->unref();
}

TEST(ScrolledWindow, ScrollsItsChildByAdjustmentAndByScrollBar) {
  Gtk::ScrolledWindow* scrolled = new Gtk::ScrolledWindow;
  // With both bars forced on, the layout stays the same throughout, and the vertical bar is there
  // to be clicked later.
  scrolled->set_policy(Gtk::POLICY_ALWAYS, Gtk::POLICY_ALWAYS);
  GtkWidget* child = large_child();
  Gtk::Widget* child_proxy = Gdk::Private::wrap_cast<Gtk::Widget>(child);
  scrolled->add_with_viewport(child_proxy);
  // A drawing area cannot scroll by itself, so add_with_viewport puts a GtkViewport between it and
  // the scrolled window. The bin's child is therefore that viewport, which offset_in needs as its
  // frame.
  GtkWidget* viewport = gtk_bin_get_child(GTK_BIN(scrolled->gtk_widget()));
  ASSERT_TRUE(GTK_IS_VIEWPORT(viewport));
  GtkWidget* window = show_in_toplevel(scrolled->gtk_widget(), 200, 200);
  Gtk::Adjustment* v = scrolled->vadjustment();
  EXPECT_EQ(v->upper(), 600);

  v->set_value(120);
  pump_pending();
  EXPECT_EQ(offset_in(viewport, child), std::make_pair(0, -120));
  // The vertical position stays as it was, so the expected offset combines both axes: -70 from
  // this step and -120 from the one before.
  scrolled->hadjustment()->set_value(70);
  pump_pending();
  EXPECT_EQ(offset_in(viewport, child), std::make_pair(-70, -120));

  // A click in the vertical bar's trough below the slider pages down.
  v->set_value(0);
  pump_pending();
  GtkWidget* bar = gtk_scrolled_window_get_vscrollbar(scrolled->gtk_scrolled_window());
  // With the value at 0 the slider sits at the top and covers about a third of the trough, as
  // about a third of the contents is visible. A point near the lower end is therefore below the
  // slider, and 25 pixels up from the edge keeps it off the button at the end.
  ASSERT_TRUE(click_at(bar, bar->allocation.width / 2, bar->allocation.height - 25));
  // The click travels through the X server and arrives some time after xdotool returns, so the
  // loop runs until the value has moved.
  pump_until([&] { return v->value() > 0; });
  // One click must page once. The comparison is exact because a single page from 0 ends well
  // before the limit of the range and is not cut short.
  EXPECT_EQ(v->value(), v->page_increment());
  pump_pending();
  EXPECT_EQ(offset_in(viewport, child), std::make_pair(-70, -int(v->value())));
  destroy_toplevel(window);
}

TEST(ScrolledWindow, PolicyShowsOrHidesTheBars) {
  struct Case {
    const char* what;
    Gtk::PolicyType h, v;
    int child_width, child_height;
    // The expected state of each bar. Automatic decides per axis: a child of 20 by 600 in a window
    // of 150 by 150 needs the vertical bar alone. Never keeps a bar hidden even for a child of
    // 600, and always shows it even for one of 20.
    bool h_shown, v_shown;
  } cases[] = {
      {"never", Gtk::POLICY_NEVER, Gtk::POLICY_NEVER, 600, 600, false, false},
      {"always, small child", Gtk::POLICY_ALWAYS, Gtk::POLICY_ALWAYS, 20, 20, true, true},
      {"automatic, large child", Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC, 600, 600, true,
       true},
      {"automatic, small child", Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC, 20, 20, false,
       false},
      {"automatic, tall child", Gtk::POLICY_AUTOMATIC, Gtk::POLICY_AUTOMATIC, 20, 600, false, true},
      {"mixed", Gtk::POLICY_ALWAYS, Gtk::POLICY_NEVER, 20, 600, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gtk::ScrolledWindow* scrolled = new Gtk::ScrolledWindow;
    scrolled->set_policy(c.h, c.v);
    GtkPolicyType h = GTK_POLICY_ALWAYS, v = GTK_POLICY_ALWAYS;
    gtk_scrolled_window_get_policy(scrolled->gtk_scrolled_window(), &h, &v);
    EXPECT_EQ(h, GtkPolicyType(c.h));
    EXPECT_EQ(v, GtkPolicyType(c.v));
    scrolled->add_with_viewport(
        Gdk::Private::wrap_cast<Gtk::Widget>(large_child(c.child_width, c.child_height)));
    GtkWidget* window = show_in_toplevel(scrolled->gtk_widget(), 150, 150);
    // Automatic bars are settled during size allocation, so the loop must run before their state
    // is read.
    pump_pending();
    GtkWidget* hbar = gtk_scrolled_window_get_hscrollbar(scrolled->gtk_scrolled_window());
    GtkWidget* vbar = gtk_scrolled_window_get_vscrollbar(scrolled->gtk_scrolled_window());
    // Mapped means really put on the screen, which is what the policy promises to the user. The
    // comparison with FALSE turns the toolkit's gboolean into a bool for EXPECT_EQ.
    EXPECT_EQ(gtk_widget_get_mapped(hbar) != FALSE, c.h_shown);
    EXPECT_EQ(gtk_widget_get_mapped(vbar) != FALSE, c.v_shown);
    destroy_toplevel(window);
  }
}

// The corner names the place of the child, and the bars take the opposite sides. Top right, for
// instance, puts the vertical bar on the left and the horizontal bar below.
TEST(ScrolledWindow, PlacementPutsTheBarsOppositeTheChild) {
  struct Case {
    Gtk::CornerType corner;
    bool bar_right, bar_below;
  } cases[] = {
      {Gtk::CORNER_TOP_LEFT, true, true},
      {Gtk::CORNER_TOP_RIGHT, false, true},
      {Gtk::CORNER_BOTTOM_LEFT, true, false},
      {Gtk::CORNER_BOTTOM_RIGHT, false, false},
  };
  Gtk::ScrolledWindow* scrolled = new Gtk::ScrolledWindow;
  scrolled->set_policy(Gtk::POLICY_ALWAYS, Gtk::POLICY_ALWAYS);
  scrolled->add_with_viewport(Gdk::Private::wrap_cast<Gtk::Widget>(large_child()));
  GtkWidget* window = show_in_toplevel(scrolled->gtk_widget(), 200, 200);
  // This is the viewport that add_with_viewport inserted. It and the bars are laid out by the same
  // scrolled window, so their allocations can be compared directly.
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(scrolled->gtk_widget()));
  GtkWidget* hbar = gtk_scrolled_window_get_hscrollbar(scrolled->gtk_scrolled_window());
  GtkWidget* vbar = gtk_scrolled_window_get_vscrollbar(scrolled->gtk_scrolled_window());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.corner);
    scrolled->set_placement(c.corner);
    EXPECT_EQ(gtk_scrolled_window_get_placement(scrolled->gtk_scrolled_window()),
              GtkCornerType(c.corner));
    // bar_right changes from each row to the next, so waiting for it detects the new layout.
    // bar_below would not do, as it is the same in the first two rows. If the wait runs out, the
    // expectations below report the failure.
    pump_until([&] { return (vbar->allocation.x > child->allocation.x) == c.bar_right; });
    pump_pending();
    EXPECT_EQ(vbar->allocation.x > child->allocation.x, c.bar_right);
    EXPECT_EQ(hbar->allocation.y > child->allocation.y, c.bar_below);
  }
  destroy_toplevel(window);
}

namespace {

// One page switch as a hook or a slot saw it. The record flag has to be sampled during the call,
// because the data it reports on is gone soon afterwards.
struct Switch {
  int page_num;
  Gtk::Widget* page;
  bool page_carried_record;
  // EXPECT_EQ on vectors of switches needs this comparison. Pages are compared by address, so an
  // equal page number with another proxy is a mismatch.
  bool operator==(const Switch& other) const {
    return page_num == other.page_num && page == other.page &&
           page_carried_record == other.page_carried_record;
  }
};

// Lets a failed EXPECT_EQ print the switches in readable form. It has to stay in the namespace of
// Switch, where argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& out, const Switch& s) {
  return out << "{" << s.page_num << ", " << s.page << ", " << s.page_carried_record << "}";
}

// Looks for the data on the page's own GObject; a null page counts as carrying none. The key must
// match the one the notebook's switch code stores under, or the result is false throughout.
bool carries_record(Gtk::Widget* page) {
  return page && g_object_get_data(page->g_object(), "__orva_notebook_page") != nullptr;
}

// Records its bridged switches, and lets the tests call the switch directly.
class RecordingNotebook : public Gtk::Notebook {
 public:
  // Holds one entry per hook call, oldest first. It also collects switches made while pages are
  // being added, so a test that compares it clears it first.
  std::vector<Switch> hooks;
  using Gtk::Notebook::switch_page_impl;

 protected:
  // The flag is taken right here, while the bridged call is still running. The hook merely
  // observes: the page changes although nothing in this override changes it.
  void on_switch_page(int page_num, Gtk::Widget* page) override {
    hooks.push_back({page_num, page, carries_record(page)});
  }
};

// A notebook of three pages in a shown toplevel.
struct ThreePages {
  // A plain pointer, since the toplevel owns the notebook once it is shown there. The destructor
  // destroys the window and the notebook goes with it, so neither is deleted by hand.
  RecordingNotebook* notebook = new RecordingNotebook;
  // The index equals the page number, because the pages are appended in this order and the tests
  // using this struct do not move them.
  std::vector<Gtk::Widget*> pages;
  GtkWidget* window = nullptr;

  ThreePages() {
    for (const char* title : {"First", "Second", "Third"}) {
      Gtk::Widget* page = Gdk::Private::wrap_cast<Gtk::Widget>(large_child(80, 60));
      pages.push_back(page);
      notebook->append_page(page, title);
    }
    window = show_in_toplevel(notebook->gtk_widget(), 300, 200);
  }
  ~ThreePages() { destroy_toplevel(window); }

  // The pages the user can see: exactly the current one.
  std::vector<int> mapped() const {
    // Collects the page numbers in ascending order. Returning a list instead of one number makes a
    // page that wrongly stayed mapped show up beside the current one.
    std::vector<int> out;
    for (std::size_t i = 0; i < pages.size(); ++i)
      if (pages[i]->mapped()) out.push_back(int(i));
    return out;
  }
};

}  // namespace

TEST(Notebook, TabClicksAndPageCallsSwitchToTheRightPage) {
  ThreePages book;
  Gtk::Notebook* notebook = book.notebook;
  std::vector<Switch> slots;
  // Connected after the pages were added, so slots holds none of the switches from set-up.
  connect_lambda(notebook->sig_switch_page(), [&](int page_num, Gtk::Widget* page) {
    slots.push_back({page_num, page, carries_record(page)});
  });
  EXPECT_EQ(notebook->current_page(), 0);
  EXPECT_EQ(book.mapped(), std::vector<int>{0});

  // The rows depend on their order, since each starts on the page the previous one left: 0, then
  // 2, 1, 0, 2, 1 and 2. Each action must really change the page, because the loop below waits for
  // a switch to be reported.
  struct Case {
    const char* what;
    // An ASSERT inside one of these lambdas returns from the lambda alone. The row then still runs
    // its waits and expectations.
    std::function<void()> act;
    int expected;
  } cases[] = {
      {"click third tab",
       [&] { ASSERT_TRUE(click_at(notebook->tab_label(2)->gtk_widget(), 3, 3)); }, 2},
      {"click second tab",
       [&] { ASSERT_TRUE(click_at(notebook->tab_label(1)->gtk_widget(), 3, 3)); }, 1},
      {"click first tab",
       [&] { ASSERT_TRUE(click_at(notebook->tab_label(0)->gtk_widget(), 3, 3)); }, 0},
      {"set_current_page", [&] { notebook->set_current_page(2); }, 2},
      {"previous_page", [&] { notebook->previous_page(); }, 1},
      {"next_page", [&] { notebook->next_page(); }, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    book.notebook->hooks.clear();
    slots.clear();
    c.act();
    pump_until([&] { return !slots.empty(); });
    // The slot may run before the new page is on the screen, so the mapping gets a wait of its
    // own.
    pump_until([&] { return book.pages[c.expected]->mapped(); });
    pump_pending();
    EXPECT_EQ(notebook->current_page(), c.expected);
    EXPECT_EQ(book.mapped(), std::vector<int>{c.expected});
    // The hook sees the page while it carries the toolkit's record; the
    // slot runs after the bridged call, when the record is gone again.
    const Switch expected_hook = {c.expected, book.pages[c.expected], true};
    const Switch expected_slot = {c.expected, book.pages[c.expected], false};
    // The vectors hold a single element, so an action that reported its switch twice fails as
    // well.
    EXPECT_EQ(book.notebook->hooks, std::vector<Switch>{expected_hook});
    EXPECT_EQ(slots, std::vector<Switch>{expected_slot});
  }
}

TEST(Notebook, DirectSwitchFindsThePageRecordItself) {
  ThreePages book;
  // Called without a signal emission, so no bridge has put a record on the page beforehand. The
  // implementation must look it up from the page widget.
  book.notebook->switch_page_impl(1, book.pages[1]);
  pump_until([&] { return book.pages[1]->mapped(); });
  EXPECT_EQ(book.notebook->current_page(), 1);
  EXPECT_EQ(book.mapped(), std::vector<int>{1});
  // The direct call must not leave the data on the page either.
  EXPECT_FALSE(carries_record(book.pages[1]));
}

TEST(NotebookDeathTest, DirectSwitchToAWidgetThatIsNoPageIsFatal) {
  // The threadsafe style runs the test program anew for the dying part instead of merely forking
  // it, so the child does not share this process's X connection.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The second label was not added to the notebook, so no page record can be found for it. The
  // pattern names the log domain, the source file, the function and the failed condition, so
  // renaming any of them means changing it here; the line number is left open.
  EXPECT_DEATH(
      {
        RecordingNotebook* notebook = new RecordingNotebook;
        notebook->append_page(Gdk::Private::wrap_cast<Gtk::Widget>(gtk_label_new("page")), "Tab");
        Gtk::Widget* stranger = Gdk::Private::wrap_cast<Gtk::Widget>(gtk_label_new("other"));
        notebook->switch_page_impl(0, stranger);
      },
      "Orva::Gtk-ERROR.*file notebook: line [0-9]+ \\(.*switch_page_impl.*\\): assertion "
      "failed: \\(p != 0\\)");
}

namespace {

// Returns a fixed word both for no widget and for a widget that is not a label, so the table below
// can state a missing label as plain text.
std::string text_of(Gtk::Widget* label) {
  if (!label || !GTK_IS_LABEL(label->gtk_widget())) return "<none>";
  return gtk_label_get_text(GTK_LABEL(label->gtk_widget()));
}

// Shown: the notebook shows the tab of a shown page only.
Gtk::Widget* new_page() {
  Gtk::Widget* page = Gdk::Private::wrap_cast<Gtk::Widget>(gtk_label_new("contents"));
  page->show();
  return page;
}

}  // namespace

TEST(Notebook, PagesAndTheirLabels) {
  testing_support::LogCapture log("Gtk", kWarningsAndCriticals);
  Gtk::Notebook* notebook = new Gtk::Notebook;
  g_object_ref_sink(notebook->g_object());
  // Strings of this type exercise the std::string overloads, while the literals below go to the
  // ones for character pointers.
  const std::string tab = "String tab", menu = "String menu";
  Gtk::Widget* widget_tab = Gdk::Private::wrap_cast<Gtk::Widget>(gtk_label_new("Widget tab"));
  Gtk::Widget* pages[6] = {new_page(), new_page(), new_page(), new_page(), new_page(), new_page()};
  // Every form returns the new page's number.
  EXPECT_EQ(notebook->append_page(pages[0], "Tab"), 0);
  EXPECT_EQ(notebook->append_page(pages[1], "Tab 2", "Menu 2"), 1);
  EXPECT_EQ(notebook->append_page(pages[2], tab), 2);
  EXPECT_EQ(notebook->append_page(pages[3], tab, menu), 3);
  // Inserting shifts the later pages up. The four appends give pages 0, 1, 2, 3; this call makes
  // it 0, 4, 1, 2, 3, and the next one 5, 0, 4, 1, 2, 3, which is the order of the table.
  EXPECT_EQ(notebook->insert_page(pages[4], 1, widget_tab), 1);
  EXPECT_EQ(notebook->insert_page(pages[5], 0, std::string("Front")), 0);
  EXPECT_FALSE(pages[0]->floating());  // the notebook holds its pages
  EXPECT_FALSE(widget_tab->floating());

  struct Case {
    int page_num;
    Gtk::Widget* child;
    const char* tab;
    const char* menu;
  } cases[] = {
      {0, pages[5], "Front", "<none>"},      {1, pages[0], "Tab", "<none>"},
      {2, pages[4], "Widget tab", "<none>"}, {3, pages[1], "Tab 2", "Menu 2"},
      {4, pages[2], "String tab", "<none>"}, {5, pages[3], "String tab", "String menu"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page_num);
    EXPECT_EQ(notebook->child(c.page_num), c.child);
    EXPECT_EQ(notebook->page_number(c.child), c.page_num);
    EXPECT_EQ(text_of(notebook->tab_label(c.page_num)), c.tab);
    EXPECT_EQ(text_of(notebook->menu_label(c.page_num)), c.menu);
    // Labels that the notebook builds from text must come out visible. The label passed in
    // ready-made was not shown by the test, so its visibility is left unchecked.
    if (std::string(c.tab) != "Widget tab") {
      EXPECT_TRUE(notebook->tab_label(c.page_num)->visible());
    }
  }

  // Relabelling and moving.
  notebook->set_tab_label(1, "Renamed");
  notebook->set_menu_label(1, std::string("Menu renamed"));
  EXPECT_EQ(text_of(notebook->tab_label(1)), "Renamed");
  EXPECT_EQ(text_of(notebook->menu_label(1)), "Menu renamed");
  // Moving the first page to the end turns 5, 0, 4, 1, 2, 3 into 0, 4, 1, 2, 3, 5.
  notebook->move_page(0, 5);
  EXPECT_EQ(notebook->child(5), pages[5]);
  EXPECT_EQ(notebook->child(0), pages[0]);
  pages[0]->ref();  // beyond the notebook's hold, which removal drops
  notebook->remove_page(0);
  EXPECT_EQ(notebook->page_number(pages[0]), -1);
  EXPECT_EQ(pages[0]->parent(), nullptr);
  pages[0]->destroy();
  pages[0]->unref();

  // A page that does not exist: nothing changes, nothing is left floating,
  // and the toolkit is not asked.
  Gtk::Widget* stray = Gdk::Private::wrap_cast<Gtk::Widget>(gtk_label_new("stray"));
  g_object_ref_sink(stray->g_object());
  // Five pages remain after the removal, numbered 0 to 4, so 5 is the first number past the end
  // and 99 lies far beyond it.
  for (int missing : {99, 5}) {
    SCOPED_TRACE(missing);
    notebook->set_tab_label(missing, stray);
    notebook->set_tab_label(missing, "text");
    notebook->set_menu_label(missing, stray);
    notebook->set_menu_label(missing, std::string("text"));
    notebook->move_page(missing, 0);
    EXPECT_EQ(notebook->tab_label(missing), nullptr);
    EXPECT_EQ(notebook->menu_label(missing), nullptr);
    EXPECT_EQ(notebook->child(missing), nullptr);
  }
  EXPECT_EQ(stray->parent(), nullptr);
  EXPECT_EQ(text_of(notebook->tab_label(0)), "Widget tab");
  EXPECT_EQ(notebook->child(0), pages[4]);
  EXPECT_TRUE(log.messages().empty());
  stray->destroy();
  stray->unref();
  notebook->destroy();
  notebook->unref();
}

TEST(Notebook, SettingsAsTheToolkitKeepsThem) {
  Gtk::Notebook* notebook = new Gtk::Notebook;
  g_object_ref_sink(notebook->g_object());
  // The toolkit starts with its tabs on top, so with that position last, every call in the loop is
  // a real change.
  for (Gtk::PositionType position :
       {Gtk::POS_LEFT, Gtk::POS_RIGHT, Gtk::POS_BOTTOM, Gtk::POS_TOP}) {
    notebook->set_tab_position(position);
    EXPECT_EQ(notebook->tab_position(), position);
    EXPECT_EQ(gtk_notebook_get_tab_pos(notebook->gtk_notebook()), GtkPositionType(position));
  }
  // Each setting is written through the wrapper and read back by two routes, the wrapper's getter
  // and the toolkit itself, so a getter that merely echoed a stored value would be noticed.
  struct Flag {
    const char* what;
    std::function<void(bool)> set;
    std::function<bool()> get;
    std::function<bool()> toolkit;
  } flags[] = {
      {"show_border", [&](bool on) { notebook->set_show_border(on); },
       [&] { return notebook->show_border(); },
       [&] { return gtk_notebook_get_show_border(notebook->gtk_notebook()) != FALSE; }},
      {"show_tabs", [&](bool on) { notebook->set_show_tabs(on); },
       [&] { return notebook->show_tabs(); },
       [&] { return gtk_notebook_get_show_tabs(notebook->gtk_notebook()) != FALSE; }},
      {"homogeneous_tabs", [&](bool on) { notebook->set_homogeneous_tabs(on); },
       [&] { return notebook->homogeneous_tabs(); },
       [&] {
         // g_object_get writes a whole gboolean, which is wider than bool, so the variable must
         // have that type. The null pointer ends the argument list.
         gboolean on = FALSE;
         g_object_get(notebook->g_object(), "homogeneous", &on, nullptr);
         return on != FALSE;
       }},
      {"scrollable", [&](bool on) { notebook->set_scrollable(on); },
       [&] { return notebook->scrollable(); },
       [&] { return gtk_notebook_get_scrollable(notebook->gtk_notebook()) != FALSE; }},
      {"has_popup", [&](bool on) { notebook->set_has_popup(on); },
       [&] { return notebook->has_popup(); },
       [&] {
         // Read as a property in the same way; the toolkit's property has a different name from
         // the wrapper's setter.
         gboolean on = FALSE;
         g_object_get(notebook->g_object(), "enable-popup", &on, nullptr);
         return on != FALSE;
       }},
  };
  for (const Flag& flag : flags) {
    SCOPED_TRACE(flag.what);
    // Whatever the default is, this sequence switches the setting both off and on.
    for (bool on : {true, false, true}) {
      flag.set(on);
      EXPECT_EQ(flag.get(), on);
      EXPECT_EQ(flag.toolkit(), on);
    }
  }
  notebook->destroy();
  notebook->unref();
}
