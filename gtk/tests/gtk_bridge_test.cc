// The class bridge: proxy types, dispatch of class functions to _impl and
// hooks, factories for toolkit-made objects, floating state and the destroy
// sequence.
#include <gtest/gtest.h>
#include <orva/gtk/bin.h>
#include <orva/gtk/button-class.h>
#include <orva/gtk/button.h>
#include <orva/gtk/container.h>
#include <orva/gtk/drag-context.h>
#include <orva/gtk/widget.h>

#include <cstdio>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "gtk-test-env.h"
#include "toolkit-wrapping.h"
#include "lambda-slot.h"
#include "x-input.h"

using namespace Orva;
using gtk_test::connect_lambda;
using gtk_test::pump_until;
using gtk_test::run_xdotool;

namespace {

typedef std::vector<std::string> Log;

// Records the path of a click through the bridge.
class RecordingButton : public Gtk::Button {
 public:
  explicit RecordingButton(Log* log) : log_(log) {}
  // What the press _impl method does: the toolkit's handling, or claim or
  // decline the event itself.
  enum { toolkit, claim, decline } press = toolkit;

 protected:
  bool button_press_event_impl(const Gdk::EventButton& event) override {
    log_->push_back("press");
    if (press != toolkit) return press == claim;
    return Gtk::Button::button_press_event_impl(event);
  }
  bool on_button_press_event(const Gdk::EventButton&) override {
    log_->push_back("press hook");
    return false;
  }
  bool button_release_event_impl(const Gdk::EventButton& event) override {
    log_->push_back("release");
    return Gtk::Button::button_release_event_impl(event);
  }
  void clicked_impl() override {
    log_->push_back("_impl");
    Gtk::Button::clicked_impl();
  }
  void on_clicked() override { log_->push_back("hook"); }

 private:
  Log* log_;
};

// A toplevel made by the toolkit holding `child`, shown at the top left.
GtkWidget* show_in_window(Gtk::Widget* child) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_move(GTK_WINDOW(window), 0, 0);
  gtk_window_set_default_size(GTK_WINDOW(window), 120, 80);
  gtk_container_add(GTK_CONTAINER(window), child->gtk_widget());
  gtk_widget_show_all(window);
  pump_until([&] {
    return gtk_widget_get_mapped(child->gtk_widget()) && gdk_window_is_viewable(window->window);
  });
  return window;
}

GdkEvent* button_event(GtkWidget* widget, GdkEventType type) {
  GdkEvent* event = gdk_event_new(type);
  event->button.window = GDK_WINDOW(g_object_ref(GTK_BUTTON(widget)->event_window));
  event->button.send_event = TRUE;
  event->button.button = 1;
  event->button.x = 5;
  event->button.y = 5;
  return event;
}

}  // namespace

TEST(ClassBridge, ProxyTypeIsNamedAndDerivesFromTheToolkitType) {
  Gtk::Button* button = new Gtk::Button;
  GType type = G_OBJECT_TYPE(button->g_object());
  EXPECT_STREQ(g_type_name(type), "Orva_Gtk_Button");
  EXPECT_EQ(g_type_parent(type), GTK_TYPE_BUTTON);
  EXPECT_EQ(type, Gtk::Private::ButtonClass::proxy_type());
  // A subclass of the library class shares the proxy type.
  Log log;
  RecordingButton* sub = new RecordingButton(&log);
  EXPECT_EQ(G_OBJECT_TYPE(sub->g_object()), type);
  // GObject construction ran: a construct-time default is in place.
  EXPECT_TRUE(gtk_button_get_use_underline(button->gtk_button()) == FALSE);
  EXPECT_EQ(gtk_button_get_relief(button->gtk_button()), GTK_RELIEF_NORMAL);
  button->ref();
  button->sink();
  button->unref();
  sub->ref();
  sub->sink();
  sub->unref();
}

TEST(ClassBridge, RealClickRunsPressReleaseImplHookSlotInOrder) {
  Log log;
  RecordingButton* button = new RecordingButton(&log);
  connect_lambda(button->sig_clicked(), [&] { log.push_back("slot"); });
  GtkWidget* window = show_in_window(button);

  GdkWindow* target = GTK_BUTTON(button->gtk_widget())->event_window;
  int x = 0, y = 0;
  gdk_window_get_origin(target, &x, &y);
  x += button->allocation().width() / 2;
  y += button->allocation().height() / 2;
  ASSERT_TRUE(run_xdotool(
      {"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y), "click", "1"}));
  pump_until([&] { return !log.empty() && log.back() == "slot"; });

  EXPECT_EQ(log, (Log{"press", "release", "_impl", "hook", "slot"}));
  gtk_widget_destroy(window);
}

TEST(ClassBridge, EventImplReturningTrueStopsHookAndSlot) {
  struct Case {
    bool handle_press;
    Log expected;
  } cases[] = {
      {true, {"press"}},
      {false, {"press", "press hook", "slot"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.handle_press ? "impl handles" : "impl declines");
    Log log;
    RecordingButton* button = new RecordingButton(&log);
    button->press = c.handle_press ? RecordingButton::claim : RecordingButton::decline;
    connect_lambda(button->sig_button_press_event(), [&](const Gdk::EventButton&) {
      log.push_back("slot");
      return false;
    });
    GtkWidget* window = show_in_window(button);
    GdkEvent* event = button_event(button->gtk_widget(), GDK_BUTTON_PRESS);
    gboolean handled = gtk_widget_event(button->gtk_widget(), event);
    gdk_event_free(event);
    EXPECT_EQ(log, c.expected);
    EXPECT_EQ(handled != FALSE, c.handle_press);
    gtk_widget_destroy(window);
  }
}

TEST(ClassBridge, ToolkitMadeObjectsGetTheMostDerivedRegisteredProxy) {
  struct Case {
    const char* what;
    std::function<GObject*()> make;
    const std::type_info& proxy_class;
  } cases[] = {
      {"GtkButton", [] { return G_OBJECT(gtk_button_new()); }, typeid(Gtk::Button)},
      {"GtkColorButton", [] { return G_OBJECT(gtk_color_button_new()); }, typeid(Gtk::Button)},
      {"GtkAlignment", [] { return G_OBJECT(gtk_alignment_new(0, 0, 1, 1)); },
       typeid(Gtk::Private::ConcreteBin)},
      {"GtkFixed", [] { return G_OBJECT(gtk_fixed_new()); },
       typeid(Gtk::Private::ConcreteContainer)},
      {"GtkCalendar", [] { return G_OBJECT(gtk_calendar_new()); },
       typeid(Gtk::Private::ConcreteWidget)},
      {"GdkDragContext", [] { return G_OBJECT(gdk_drag_context_new()); }, typeid(Gtk::DragContext)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gtk_test::expect_wraps_to(c.make(), c.proxy_class);
  }
  // The unregistered container is no Bin.
  GtkWidget* box = gtk_fixed_new();
  g_object_ref_sink(box);
  EXPECT_EQ(dynamic_cast<Gtk::Bin*>(Object::wrap(G_OBJECT(box))), nullptr);
  gtk_widget_destroy(box);
  g_object_unref(box);
}

TEST(ClassBridge, FloatingStatePerType) {
  struct Case {
    const char* what;
    std::function<GObject*()> make;
    bool floating;
  } cases[] = {
      // The toolkit sinks a new window itself (it keeps it in its toplevel list).
      {"GtkWindow", [] { return G_OBJECT(gtk_window_new(GTK_WINDOW_TOPLEVEL)); }, false},
      {"GtkButton", [] { return G_OBJECT(gtk_button_new()); }, true},
      {"GtkLabel", [] { return G_OBJECT(gtk_label_new("x")); }, true},
      {"GtkAdjustment", [] { return G_OBJECT(gtk_adjustment_new(0, 0, 1, 1, 1, 0)); }, true},
      {"Orva_Gtk_Button", [] { return (new Gtk::Button)->g_object(); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GObject* object = c.make();
    EXPECT_EQ(g_object_is_floating(object) != FALSE, c.floating);
    if (GTK_IS_WIDGET(object)) {
      Gtk::Widget* widget = dynamic_cast<Gtk::Widget*>(Object::wrap(object));
      ASSERT_NE(widget, nullptr);
      EXPECT_EQ(widget->floating(), c.floating);
      // Sinking ends the floating state and leaves the count alone.
      guint count = object->ref_count;
      widget->ref();
      widget->sink();
      EXPECT_FALSE(widget->floating());
      EXPECT_EQ(object->ref_count, c.floating ? count : count + 1);
      // The toolkit drops its own reference of a window on destroy.
      widget->destroy();
      widget->unref();
    } else {
      g_object_ref_sink(object);
      g_object_unref(object);
    }
  }
}

TEST(ClassBridge, ClassFunctionsWithoutProxyRunTheToolkitsOwn) {
  // An instance of the proxy type with no proxy, as the toolkit makes when
  // it copies an object by its type, and as every bridged widget is while
  // its constructor runs.
  GtkWidget* raw = GTK_WIDGET(g_object_new(Gtk::Private::ButtonClass::proxy_type(), nullptr));
  int clicks = 0;
  g_signal_connect_swapped(raw, "clicked", G_CALLBACK(+[](int* n) { ++*n; }), &clicks);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_container_add(GTK_CONTAINER(window), raw);
  gtk_widget_show_all(window);
  pump_until([&] { return gtk_widget_get_mapped(raw); });
  EXPECT_TRUE(gtk_widget_get_realized(raw));
  EXPECT_TRUE(gtk_widget_get_mapped(raw));
  gtk_button_clicked(GTK_BUTTON(raw));
  EXPECT_EQ(clicks, 1);

  // Wrapped later, it gets a Button whose _impl methods chain to the toolkit
  // class, not back into the proxy type.
  Gtk::Button* button = dynamic_cast<Gtk::Button*>(Object::wrap(G_OBJECT(raw)));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->original_class(), G_OBJECT_CLASS(Gtk::Private::ButtonClass::original_class()));
  gtk_button_clicked(GTK_BUTTON(raw));
  EXPECT_EQ(clicks, 2);
  gtk_widget_destroy(window);
}

namespace {

struct DestroyCounts {
  int hook = 0;
  int impl = 0;
  int signal = 0;
  int toolkit = 0;  // calls of a plain toolkit handler
};

int destroy_class_runs = 0;
void (*bridge_destroy)(GtkObject*) = nullptr;
void counting_destroy(GtkObject* object) {
  ++destroy_class_runs;
  bridge_destroy(object);
}

class DestroyCountingButton : public Gtk::Button {
 public:
  explicit DestroyCountingButton(DestroyCounts* counts) : counts_(counts) {
    connect_lambda(sig_destroy(), [counts] { ++counts->signal; });
  }

 protected:
  void on_destroy() override { ++counts_->hook; }
  void destroy_impl() override {
    ++counts_->impl;
    Gtk::Button::destroy_impl();
  }

 private:
  DestroyCounts* counts_;
};

}  // namespace

TEST(ClassBridge, DestroySequenceTakesEffectOncePerObject) {
  struct Case {
    const char* what;
    int class_runs;  // how often the toolkit runs the destroy class function
    std::function<void(Gtk::Button*)> finish;
  } cases[] = {
      {"destroy, then last unref", 3,
       [](Gtk::Button* b) {
         b->ref();
         b->sink();
         b->destroy();
         b->destroy();
         b->unref();
       }},
      {"last unref only", 1,
       [](Gtk::Button* b) {
         b->ref();
         b->sink();
         b->unref();
       }},
      {"destroyed with its toplevel", 2,
       [](Gtk::Button* b) {
         GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
         gtk_container_add(GTK_CONTAINER(window), b->gtk_widget());
         gtk_widget_destroy(window);
       }},
  };
  // Count the toolkit's calls of the class function, in front of the bridge.
  GtkObjectClass* klass =
      GTK_OBJECT_CLASS(g_type_class_ref(Gtk::Private::ButtonClass::proxy_type()));
  bridge_destroy = klass->destroy;
  klass->destroy = &counting_destroy;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    destroy_class_runs = 0;
    DestroyCounts counts;
    DestroyCountingButton* button = new DestroyCountingButton(&counts);
    // Plain toolkit handlers are dropped after the first emission.
    g_signal_connect_swapped(button->g_object(), "destroy",
                             G_CALLBACK(+[](DestroyCounts* n) { ++n->toolkit; }), &counts);
    c.finish(button);
    EXPECT_EQ(counts.hook, 1);
    EXPECT_EQ(counts.impl, 1);
    EXPECT_EQ(counts.signal, 1);
    EXPECT_EQ(counts.toolkit, 1);
    EXPECT_EQ(destroy_class_runs, c.class_runs);
  }
  klass->destroy = bridge_destroy;
  g_type_class_unref(klass);
}

TEST(ClassBridge, DestroySignalRunsBeforeTheToolkitsDestroy) {
  // The toolkit's button destroy frees the label text.
  Gtk::Button* button = new Gtk::Button;
  gtk_button_set_label(button->gtk_button(), "text");
  std::string label_seen = "(none)";
  connect_lambda(button->sig_destroy(), [&] {
    const gchar* label = gtk_button_get_label(button->gtk_button());
    label_seen = label ? label : "(none)";
  });
  button->ref();
  button->sink();
  button->destroy();
  EXPECT_EQ(label_seen, "text");
  EXPECT_EQ(gtk_button_get_label(button->gtk_button()), nullptr);
  button->unref();
}
