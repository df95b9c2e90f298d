// Windows, invisible widgets and drawing areas: what the X server shows of a
// window (title, size, place), its focus changes as the user moves the
// focus, its life from creation to the window manager's close request, and
// the toolkit's own objects wrapped to these classes.
#include <gtest/gtest.h>
#include <orva/gdk/window.h>
#include <orva/gtk/button.h>
#include <orva/gtk/drawing-area-class.h>
#include <orva/gtk/invisible-class.h>
#include <orva/gtk/vbox.h>
#include <orva/gtk/window-class.h>

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "gtk-test-env.h"
#include "toolkit-wrapping.h"
#include "lambda-slot.h"
#include "log-capture.h"
#include "screen-view.h"
#include "wm-close-request.h"
#include "x-input.h"

using namespace Orva;
using gtk_test::connect_lambda;
using gtk_test::pump_until;
using gtk_test::WindowGeometry;
using gtk_test::x_geometry;

namespace {

const GLogLevelFlags kWarningsAndCriticals =
    GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);

// Shows the window and waits until the X server has it on the screen.
void show_and_wait(Gtk::Window* window) {
  window->show_all();
  GtkWidget* widget = window->gtk_widget();
  pump_until([&] { return widget->window && gdk_window_is_viewable(widget->window); });
  gtk_test::pump_pending();
}

// A child with a known natural size, so that a window without a default
// size has a known one too.
Gtk::DrawingArea* sized_child(int width, int height) {
  Gtk::DrawingArea* area = new Gtk::DrawingArea;
  area->set_size(width, height);
  return area;
}

// A window that reports the moment its proxy is deleted and whether the
// toolkit object was already on its way out then.
class TrackedWindow : public Gtk::Window {
 public:
  struct Record {
    bool deleted = false;
    // The object's count when the proxy went: 0 while it is being finalised.
    guint count_at_deletion = ~0u;
    int delete_events = 0;
  };

  TrackedWindow(Record* record, bool keep_open = false) : record_(record), keep_open_(keep_open) {}
  ~TrackedWindow() override {
    record_->deleted = true;
    record_->count_at_deletion = g_object()->ref_count;
  }

 protected:
  bool on_delete_event(const Gdk::Event&) override {
    ++record_->delete_events;
    return keep_open_;
  }

 private:
  Record* record_;
  bool keep_open_;
};

}  // namespace

TEST(Windows, ToolkitMadeObjectsWrapToTheirClass) {
  struct Case {
    const char* what;
    std::function<GObject*()> make;
    const std::type_info& proxy_class;
  } cases[] = {
      {"GtkWindow", [] { return G_OBJECT(gtk_window_new(GTK_WINDOW_TOPLEVEL)); },
       typeid(Gtk::Window)},
      {"GtkWindow pop-up", [] { return G_OBJECT(gtk_window_new(GTK_WINDOW_POPUP)); },
       typeid(Gtk::Window)},
      // A subclass of a registered type takes its nearest registered class.
      {"GtkDialog", [] { return G_OBJECT(gtk_dialog_new()); }, typeid(Gtk::Window)},
      {"GtkInvisible", [] { return G_OBJECT(gtk_invisible_new()); }, typeid(Gtk::Invisible)},
      {"GtkDrawingArea", [] { return G_OBJECT(gtk_drawing_area_new()); }, typeid(Gtk::DrawingArea)},
      {"GtkCurve", [] { return G_OBJECT(gtk_curve_new()); }, typeid(Gtk::DrawingArea)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gtk_test::expect_wraps_to(c.make(), c.proxy_class);
  }
}

TEST(Windows, ConstructorsMakeTheProxyTypeOfTheirClass) {
  struct Case {
    std::function<Gtk::Widget*()> make;
    const char* type_name;
    GType toolkit_type;
  } cases[] = {
      {[] { return new Gtk::Window; }, "Orva_Gtk_Window", GTK_TYPE_WINDOW},
      {[] { return new Gtk::Window(Gtk::Window::WINDOW_POPUP); }, "Orva_Gtk_Window",
       GTK_TYPE_WINDOW},
      {[] { return new Gtk::Invisible; }, "Orva_Gtk_Invisible", GTK_TYPE_INVISIBLE},
      {[] { return new Gtk::DrawingArea; }, "Orva_Gtk_DrawingArea", GTK_TYPE_DRAWING_AREA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type_name);
    Gtk::Widget* proxy = c.make();
    GType type = G_OBJECT_TYPE(proxy->g_object());
    EXPECT_STREQ(g_type_name(type), c.type_name);
    EXPECT_EQ(g_type_parent(type), c.toolkit_type);
    EXPECT_EQ(Object::wrap(proxy->g_object()), proxy);
    proxy->ref();
    proxy->sink();
    proxy->destroy();
    proxy->unref();
  }
}

TEST(Windows, TypeIsTheOneAskedFor) {
  struct Case {
    std::function<Gtk::Window*()> make;
    Gtk::Window::Type type;
  } cases[] = {
      {[] { return new Gtk::Window; }, Gtk::Window::WINDOW_TOPLEVEL},
      {[] { return new Gtk::Window(Gtk::Window::WINDOW_TOPLEVEL); }, Gtk::Window::WINDOW_TOPLEVEL},
      {[] { return new Gtk::Window(Gtk::Window::WINDOW_POPUP); }, Gtk::Window::WINDOW_POPUP},
  };
  for (const Case& c : cases) {
    Gtk::Window* window = c.make();
    EXPECT_EQ(window->type(), c.type);
    EXPECT_EQ(gtk_window_get_window_type(window->gtk_window()), GtkWindowType(c.type));
    window->destroy();
  }
  EXPECT_EQ(Gtk::Window::WINDOW_TOPLEVEL, 0);
}

// A new window is the toolkit's, not floating; destroying it lets the toolkit
// drop its reference, and the proxy goes exactly when the object does.
TEST(Windows, ProxyLivesExactlyAsLongAsItsWindow) {
  struct Case {
    const char* what;
    bool shown;
    bool held;  // the caller takes a reference of its own before destroying
  } cases[] = {
      {"never shown", false, false},
      {"shown", true, false},
      {"never shown, held", false, true},
      {"shown, held", true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrackedWindow::Record record;
    TrackedWindow* window = new TrackedWindow(&record);
    GObject* object = window->g_object();
    EXPECT_FALSE(window->floating());
    EXPECT_EQ(object->ref_count, 1u);
    GList* toplevels = gtk_window_list_toplevels();
    EXPECT_NE(g_list_find(toplevels, object), nullptr);
    g_list_free(toplevels);
    // Sinking a window the toolkit already owns changes nothing.
    window->sink();
    EXPECT_EQ(object->ref_count, 1u);
    if (c.shown) {
      show_and_wait(window);
      EXPECT_TRUE(window->mapped());
      EXPECT_EQ(object->ref_count, 1u);
    }
    if (c.held) window->ref();
    window->destroy();
    toplevels = gtk_window_list_toplevels();
    EXPECT_EQ(g_list_find(toplevels, object), nullptr);
    g_list_free(toplevels);
    if (c.held) {
      // The caller's reference keeps both.
      EXPECT_FALSE(record.deleted);
      EXPECT_EQ(object->ref_count, 1u);
      EXPECT_EQ(Object::wrap(object), window);
      window->unref();
    }
    EXPECT_TRUE(record.deleted);
    EXPECT_EQ(record.count_at_deletion, 0u);
  }
}

TEST(Windows, CloseRequestDestroysUnlessTheWindowKeepsItself) {
  struct Case {
    const char* what;
    bool keep_open;
  } cases[] = {{"default handling", false}, {"delete_event handled", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TrackedWindow::Record record;
    TrackedWindow* window = new TrackedWindow(&record, c.keep_open);
    window->add(sized_child(40, 30));
    bool destroyed = false;
    connect_lambda(window->sig_destroy(), [&] { destroyed = true; });
    show_and_wait(window);
    gdk_flush();
    ASSERT_TRUE(gtk_test::send_close_request(GDK_WINDOW_XID(window->gtk_widget()->window)));
    ASSERT_TRUE(pump_until([&] { return record.delete_events > 0; }));
    gtk_test::pump_pending();
    EXPECT_EQ(record.delete_events, 1);
    EXPECT_EQ(destroyed, !c.keep_open);
    EXPECT_EQ(record.deleted, !c.keep_open);
    if (c.keep_open) {
      EXPECT_TRUE(window->mapped());
      window->destroy();
      EXPECT_TRUE(record.deleted);
    }
  }
}

// Without a window manager the X server takes the toolkit's size and place
// as they are.
TEST(Windows, MappedWindowShowsTitleSizeAndPosition) {
  Gtk::Window* window = new Gtk::Window;
  EXPECT_EQ(window->title(), "");
  window->set_title("Orva window");
  EXPECT_EQ(window->title(), "Orva window");
  window->add(sized_child(40, 30));
  window->set_default_size(320, 240);
  show_and_wait(window);
  EXPECT_EQ(gtk_test::x_window_name(window->gtk_widget()), "Orva window");
  EXPECT_EQ(x_geometry(window->gtk_widget()), (WindowGeometry{0, 0, 320, 240}));
  // A new title reaches the server at once.
  window->set_title(std::string("Renamed"));
  EXPECT_EQ(gtk_test::x_window_name(window->gtk_widget()), "Renamed");
  window->destroy();
}

TEST(Windows, PositionPlacesTheWindowWhenShown) {
  GdkScreen* screen = gdk_screen_get_default();
  int screen_width = gdk_screen_get_width(screen), screen_height = gdk_screen_get_height(screen);
  struct Case {
    Gtk::Window::Position position;
    WindowGeometry expected;
  } cases[] = {
      {Gtk::Window::WIN_POS_NONE, {0, 0, 200, 100}},
      {Gtk::Window::WIN_POS_CENTER,
       {(screen_width - 200) / 2, (screen_height - 100) / 2, 200, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.position);
    Gtk::Window* window = new Gtk::Window;
    window->add(sized_child(200, 100));
    window->set_position(c.position);
    EXPECT_EQ(window->position(), c.position);
    show_and_wait(window);
    EXPECT_EQ(x_geometry(window->gtk_widget()), c.expected);
    window->destroy();
  }
}

// A -1 keeps the other dimension through this layer; the toolkit's own call
// takes it as "no default", which leaves the child's natural size.
TEST(Windows, DefaultSizeOfOneDimensionKeepsTheOther) {
  struct Case {
    const char* what;
    std::function<void(Gtk::Window*)> resize;
    int width, height;
  } cases[] = {
      {"both", [](Gtk::Window* w) { w->set_default_size(300, 200); }, 300, 200},
      {"width only",
       [](Gtk::Window* w) {
         w->set_default_size(300, 200);
         w->set_default_width(250);
       },
       250, 200},
      {"height only",
       [](Gtk::Window* w) {
         w->set_default_size(300, 200);
         w->set_default_height(120);
       },
       300, 120},
      {"neither",
       [](Gtk::Window* w) {
         w->set_default_size(300, 200);
         w->set_default_size(-1, -1);
       },
       300, 200},
      {"width of a window without a default", [](Gtk::Window* w) { w->set_default_width(250); },
       250, 40},
      {"toolkit: -1 unsets",
       [](Gtk::Window* w) {
         gtk_window_set_default_size(w->gtk_window(), 300, 200);
         gtk_window_set_default_size(w->gtk_window(), 250, -1);
       },
       250, 40},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gtk::Window* window = new Gtk::Window;
    window->add(sized_child(60, 40));
    c.resize(window);
    show_and_wait(window);
    EXPECT_EQ(x_geometry(window->gtk_widget()), (WindowGeometry{0, 0, c.width, c.height}));
    window->destroy();
  }
}

TEST(Windows, GeometryHintsBoundTheSize) {
  Gtk::Window* window = new Gtk::Window;
  window->add(sized_child(60, 40));
  Gdk::Geometry geometry;
  geometry.set_min_size(220, 180);
  window->set_geometry_hints(nullptr, geometry);
  show_and_wait(window);
  EXPECT_EQ(x_geometry(window->gtk_widget()), (WindowGeometry{0, 0, 220, 180}));
  window->destroy();
}

TEST(Windows, SettersAndTheFieldsTheyWrite) {
  Gtk::Window* window = new Gtk::Window;
  Gtk::Window* parent = new Gtk::Window;
  window->set_wmclass("orva-test", "OrvaTest");
  EXPECT_EQ(window->wmclass_name(), "orva-test");
  EXPECT_EQ(window->wmclass_class(), "OrvaTest");
  window->set_wmclass(std::string("other"), std::string("Other"));
  EXPECT_EQ(window->wmclass_name(), "other");
  EXPECT_EQ(window->wmclass_class(), "Other");

  EXPECT_FALSE(window->modal());
  window->set_modal(true);
  EXPECT_TRUE(window->modal());
  window->set_modal(false);
  EXPECT_FALSE(window->modal());

  EXPECT_EQ(window->transient_for(), nullptr);
  window->set_transient_for(parent);
  EXPECT_EQ(window->transient_for(), parent);
  window->set_transient_for(nullptr);
  EXPECT_EQ(window->transient_for(), nullptr);
  // A toolkit-made parent is wrapped as a window.
  GtkWidget* raw_parent = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_set_transient_for(window->gtk_window(), GTK_WINDOW(raw_parent));
  EXPECT_EQ(window->transient_for(), Object::wrap(G_OBJECT(raw_parent)));
  gtk_widget_destroy(raw_parent);
  EXPECT_EQ(window->transient_for(), nullptr);

  parent->destroy();
  window->destroy();
}

TEST(Windows, DefaultWidgetIsActivated) {
  Gtk::Window* window = new Gtk::Window;
  EXPECT_EQ(window->default_widget(), nullptr);
  EXPECT_FALSE(window->activate_default());
  EXPECT_FALSE(window->activate_focus());
  Gtk::Button* button = new Gtk::Button;
  window->add(button);
  button->set_can_default(true);
  button->grab_default();
  EXPECT_EQ(window->default_widget(), button);
  int clicks = 0;
  connect_lambda(button->sig_clicked(), [&] { ++clicks; });
  show_and_wait(window);
  // The button shows itself pressed for a moment, then is clicked.
  EXPECT_TRUE(window->activate_default());
  EXPECT_TRUE(pump_until([&] { return clicks == 1; }));
  window->destroy();
}

namespace {

// Records each focus change the toolkit reports, the hook's and the slot's.
class FocusRecordingWindow : public Gtk::Window {
 public:
  std::vector<std::string>* log = nullptr;
  std::function<std::string(Gtk::Widget*)> name_of;

 protected:
  void on_set_focus(Gtk::Widget* focus) override { log->push_back("hook " + name_of(focus)); }
};

}  // namespace

TEST(Windows, FocusChangesReachTheHookThenTheSlot) {
  std::vector<std::string> log;
  FocusRecordingWindow* window = new FocusRecordingWindow;
  Gtk::VBox* box = new Gtk::VBox;
  Gtk::Button* first = new Gtk::Button;
  Gtk::Button* second = new Gtk::Button;
  box->pack_start(first);
  box->pack_start(second);
  window->add(box);
  window->log = &log;
  window->name_of = [&](Gtk::Widget* w) -> std::string {
    return w == first ? "first" : w == second ? "second" : w ? "other" : "none";
  };
  connect_lambda(window->sig_set_focus(),
                 [&](Gtk::Widget* focus) { log.push_back("slot " + window->name_of(focus)); });
  window->set_default_size(120, 80);
  show_and_wait(window);
  // Showing focuses the first widget that takes the focus.
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(std::vector<std::string>(log.end() - 2, log.end()),
            (std::vector<std::string>{"hook first", "slot first"}));
  EXPECT_EQ(window->focus_widget(), first);
  ASSERT_TRUE(gtk_test::focus_toplevel(window->gtk_widget()));
  log.clear();

  // A click moves the focus to the button clicked.
  int x = 0, y = 0;
  gtk_test::screen_point(second->gtk_widget(), second->allocation().width() / 2,
                         second->allocation().height() / 2, &x, &y);
  ASSERT_TRUE(gtk_test::run_xdotool(
      {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}));
  ASSERT_TRUE(pump_until([&] { return log.size() >= 2; }));
  EXPECT_EQ(log, (std::vector<std::string>{"hook second", "slot second"}));
  EXPECT_EQ(window->focus_widget(), second);
  log.clear();

  // Tab past the last button wraps round: the toolkit clears the focus,
  // then gives it to the first.
  ASSERT_TRUE(gtk_test::run_xdotool({"xdotool", "key", "Tab"}));
  ASSERT_TRUE(pump_until([&] { return log.size() >= 4; }));
  EXPECT_EQ(log, (std::vector<std::string>{"hook none", "slot none", "hook first", "slot first"}));
  EXPECT_EQ(window->focus_widget(), first);
  log.clear();

  // Clearing the focus reports a null widget.
  gtk_window_set_focus(window->gtk_window(), nullptr);
  EXPECT_EQ(log, (std::vector<std::string>{"hook none", "slot none"}));
  EXPECT_EQ(window->focus_widget(), nullptr);
  window->destroy();
}

// The application's windows in the order they were made; the toolkit's own
// pop-ups (tooltip windows, menus) are left out, so the list does not change
// as they come and go.
TEST(Windows, ListOfToplevelsIsTheApplicationsWindowsInOrder) {
  const std::vector<Gtk::Widget*> before = Gtk::Window::list_toplevels();
  GList* all = gtk_window_list_toplevels();
  const guint all_before = g_list_length(all);
  g_list_free(all);
  Gtk::Window* first = new Gtk::Window;
  Gtk::Window* popup = new Gtk::Window(Gtk::Window::WINDOW_POPUP);
  GtkWidget* raw = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkTooltips* tooltips = gtk_tooltips_new();
  g_object_ref_sink(tooltips);
  gtk_tooltips_force_window(tooltips);
  GtkWidget* menu = gtk_menu_new();
  g_object_ref_sink(menu);
  gtk_menu_shell_append(GTK_MENU_SHELL(menu), gtk_menu_item_new_with_label("Item"));

  // The toolkit's list has its pop-ups too.
  all = gtk_window_list_toplevels();
  EXPECT_GE(g_list_length(all), all_before + 5);
  g_list_free(all);

  std::vector<Gtk::Widget*> expected = before;
  expected.push_back(first);
  expected.push_back(popup);
  expected.push_back(dynamic_cast<Gtk::Window*>(Object::wrap(G_OBJECT(raw))));
  const std::vector<Gtk::Widget*> listed = Gtk::Window::list_toplevels();
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(Gtk::Window::list_toplevels(), listed);

  // A menu popped up and down leaves the list alone.
  gtk_menu_popup(GTK_MENU(menu), nullptr, nullptr, nullptr, nullptr, 0, GDK_CURRENT_TIME);
  gtk_test::pump_pending();
  EXPECT_EQ(Gtk::Window::list_toplevels(), listed);
  gtk_menu_popdown(GTK_MENU(menu));

  first->destroy();
  expected.erase(expected.begin() + before.size());
  EXPECT_EQ(Gtk::Window::list_toplevels(), expected);

  popup->destroy();
  gtk_widget_destroy(raw);
  gtk_widget_destroy(menu);
  g_object_unref(menu);
  gtk_object_destroy(GTK_OBJECT(tooltips));
  g_object_unref(tooltips);
  EXPECT_EQ(Gtk::Window::list_toplevels(), before);
}

namespace {

// Counts the realize and unrealize hooks.
class CountingInvisible : public Gtk::Invisible {
 public:
  int realize_hooks = 0, unrealize_hooks = 0;
  bool* deleted = nullptr;
  ~CountingInvisible() override {
    if (deleted) *deleted = true;
  }

 protected:
  void on_realize() override { ++realize_hooks; }
  void on_unrealize() override { ++unrealize_hooks; }
};

}  // namespace

// The toolkit realizes an invisible widget while making it, before its proxy
// exists; the toolkit's own class functions run then.
TEST(Invisible, RealizedAtBirthWithoutTheProxyThenBridged) {
  testing_support::LogCapture log({"Gtk", "Gdk", "GLib-GObject", "Orva::Gtk", "Orva"},
                                  kWarningsAndCriticals);
  bool deleted = false;
  CountingInvisible* invisible = new CountingInvisible;
  invisible->deleted = &deleted;
  EXPECT_TRUE(invisible->realized());
  ASSERT_NE(invisible->window(), nullptr);
  EXPECT_FALSE(gdk_window_is_visible(invisible->gtk_widget()->window));
  EXPECT_EQ(invisible->realize_hooks, 0);
  EXPECT_FALSE(invisible->floating());
  EXPECT_EQ(invisible->g_object()->ref_count, 1u);

  // Off-screen, it still owns a selection.
  EXPECT_TRUE(invisible->selection_owner_set(GDK_SELECTION_PRIMARY, GDK_CURRENT_TIME));
  EXPECT_EQ(gdk_selection_owner_get(GDK_SELECTION_PRIMARY), invisible->gtk_widget()->window);

  invisible->unrealize();
  invisible->realize();
  EXPECT_EQ(invisible->unrealize_hooks, 1);
  EXPECT_EQ(invisible->realize_hooks, 1);
  invisible->destroy();
  EXPECT_TRUE(deleted);
  EXPECT_EQ(log.messages(), std::vector<std::string>{});
}

namespace {

// Paints itself black on every expose.
class BlackArea : public Gtk::DrawingArea {
 public:
  int exposes = 0;

 protected:
  bool on_expose_event(const Gdk::EventExpose&) override {
    ++exposes;
    GtkWidget* widget = gtk_widget();
    gdk_draw_rectangle(widget->window, widget->style->black_gc, TRUE, 0, 0,
                       widget->allocation.width, widget->allocation.height);
    return true;
  }
};

}  // namespace

TEST(DrawingArea, SizeRequestAndSelfDrawnPixels) {
  BlackArea* area = new BlackArea;
  area->set_size(50, 30);
  Gtk::Requisition requisition;
  area->size_request(requisition);
  EXPECT_EQ(requisition, Gtk::Requisition(50, 30));
  Gtk::Window* window = new Gtk::Window;
  window->add(area);
  show_and_wait(window);
  ASSERT_TRUE(pump_until([&] { return area->exposes > 0; }));
  EXPECT_EQ(x_geometry(window->gtk_widget()), (WindowGeometry{0, 0, 50, 30}));
  EXPECT_EQ(gtk_test::screen_pixel(area->gtk_widget(), 25, 15), 0x000000u);
  EXPECT_EQ(gtk_test::pixels_of_colour_in_row(area->gtk_widget(), 15, 0x000000u), 50);
  window->destroy();
}
