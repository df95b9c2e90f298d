// Accelerators, target entries, selection data, a selection passed between
// two widgets through the X server, and real drags with the pointer from
// one widget to another.
#include <gdk/gdkkeysyms.h>
#include <gtest/gtest.h>
#include <orva/gtk/accelerator.h>
#include <orva/gtk/button.h>
#include <orva/gtk/drag-context.h>
#include <orva/gtk/selection-data.h>
#include <orva/gtk/target-entry.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "gtk-test-env.h"
#include "lambda-slot.h"
#include "log-capture.h"
#include "x-input.h"

using namespace Orva;
using gtk_test::connect_lambda;
using gtk_test::pump_until;
using gtk_test::run_xdotool;

namespace {

const GLogLevelFlags kWarningsAndCriticals =
    GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL);

std::string atom_name(GdkAtom atom) {
  gchar* name = gdk_atom_name(atom);
  std::string text = name ? name : "";
  g_free(name);
  return text;
}

}  // namespace

TEST(Accelerators, TextsParseAndPrint) {
  testing_support::LogCapture log("Orva::Gtk", kWarningsAndCriticals);
  struct Case {
    const char* text;
    unsigned int key;
    unsigned int modifiers;
    const char* printed;
    bool valid;
  } cases[] = {
      // The toolkit prints the control key as the primary modifier.
      {"<Control>q", GDK_q, GDK_CONTROL_MASK, "<Primary>q", true},
      {"<Ctrl><Shift>a", GDK_a, GDK_CONTROL_MASK | GDK_SHIFT_MASK, "<Primary><Shift>a", true},
      {"<Primary>x", GDK_x, GDK_CONTROL_MASK, "<Primary>x", true},
      {"<Shift><Alt>F5", GDK_F5, GDK_SHIFT_MASK | GDK_MOD1_MASK, "<Shift><Alt>F5", true},
      {"<Release>z", GDK_z, GDK_RELEASE_MASK, "<Release>z", true},
      {"Escape", GDK_Escape, 0, "Escape", true},
      {"<Control>Shift_L", GDK_Shift_L, GDK_CONTROL_MASK, "<Primary>Shift_L", false},
      {"<Control", 0, 0, "", false},
      {"<Shift>a<", 0, 0, "", false},
      {"NoSuchKey", 0, 0, "", false},
      {"", 0, 0, "", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Gtk::Accelerator parsed(c.text);
    EXPECT_EQ(parsed.key_val(), c.key);
    EXPECT_EQ(parsed.modifiers(), c.modifiers);
    EXPECT_EQ(parsed.serialize(), c.printed);
    EXPECT_EQ(parsed.valid(), c.valid);
    Gtk::Accelerator from_string{std::string(c.text)};
    EXPECT_EQ(from_string.key_val(), c.key);
    EXPECT_EQ(from_string.modifiers(), c.modifiers);
    // Printing and parsing again gives the same accelerator.
    Gtk::Accelerator again(c.key, c.modifiers);
    again.unserialize(Gtk::Accelerator(c.key, c.modifiers).serialize());
    EXPECT_EQ(again.key_val(), c.key);
    EXPECT_EQ(again.modifiers(), c.key ? c.modifiers : 0u);
  }
  // Each unclosed modifier was refused with a warning, twice per text.
  EXPECT_EQ(
      log.texts(G_LOG_LEVEL_WARNING),
      std::vector<std::string>(4, "Accelerator text with an unclosed modifier is not parsed"));
}

TEST(Accelerators, DefaultModifiers) {
  unsigned int saved = Gtk::Accelerator::default_modifiers();
  EXPECT_EQ(saved, gtk_accelerator_get_default_mod_mask());
  // The toolkit always keeps control, shift and alt in the mask; the super
  // key comes and goes.
  Gtk::Accelerator::set_default_modifiers(GDK_CONTROL_MASK);
  unsigned int narrow = gtk_accelerator_get_default_mod_mask();
  EXPECT_EQ(Gtk::Accelerator::default_modifiers(), narrow);
  EXPECT_FALSE(narrow & GDK_SUPER_MASK);
  Gtk::Accelerator made_narrow(GDK_q);
  Gtk::Accelerator none(static_cast<const char*>(nullptr));
  Gtk::Accelerator::set_default_modifiers(GDK_CONTROL_MASK | GDK_SUPER_MASK);
  EXPECT_TRUE(Gtk::Accelerator::default_modifiers() & GDK_SUPER_MASK);
  EXPECT_EQ(Gtk::Accelerator(GDK_q).modifiers(), Gtk::Accelerator::default_modifiers());
  // Each kept the mask in force when it was made.
  EXPECT_EQ(made_narrow.modifiers(), narrow);
  EXPECT_EQ(none.key_val(), 0u);
  EXPECT_EQ(none.modifiers(), narrow);
  EXPECT_EQ(Gtk::Accelerator(GDK_q, GDK_SHIFT_MASK).modifiers(), unsigned(GDK_SHIFT_MASK));
  // An empty text is the toolkit's to parse: no key and no modifiers.
  EXPECT_EQ(Gtk::Accelerator("").modifiers(), 0u);
  Gtk::Accelerator::set_default_modifiers(saved);
  EXPECT_EQ(Gtk::Accelerator::default_modifiers(), saved);

  Gtk::Accelerator changed(GDK_x);
  changed.set_key_val(GDK_y);
  changed.set_modifiers(GDK_SHIFT_MASK);
  EXPECT_EQ(changed.serialize(), "<Shift>y");
}

TEST(TargetEntries, HandTheToolkitTheirText) {
  Gtk::TargetEntry empty("", 3);
  ASSERT_NE(empty.gtk_target_entry()->target, nullptr);
  EXPECT_STREQ(empty.gtk_target_entry()->target, "");
  Gtk::TargetEntry from_null(static_cast<const char*>(nullptr), 4);
  EXPECT_STREQ(from_null.gtk_target_entry()->target, "");

  Gtk::TargetEntry entry("STRING", 7);
  EXPECT_STREQ(entry.gtk_target_entry()->target, "STRING");
  EXPECT_EQ(entry.gtk_target_entry()->info, 7u);
  EXPECT_EQ(entry.gtk_target_entry()->flags, 0u);
  entry.set_target("text/plain");
  entry.set_info(9);
  EXPECT_STREQ(entry.gtk_target_entry()->target, "text/plain");
  EXPECT_EQ(entry.gtk_target_entry()->info, 9u);
  // A copy hands over its own text, not the original's.
  Gtk::TargetEntry copy = entry;
  entry.set_target(std::string("UTF8_STRING"));
  EXPECT_STREQ(copy.gtk_target_entry()->target, "text/plain");
  EXPECT_NE(copy.gtk_target_entry()->target, entry.gtk_target_entry()->target);

  Gtk::DragTargetEntry drag("STRING", 1, GTK_TARGET_SAME_APP);
  EXPECT_EQ(drag.flags(), unsigned(GTK_TARGET_SAME_APP));
  drag.set_flags(GTK_TARGET_SAME_WIDGET);
  EXPECT_EQ(drag.gtk_target_entry()->flags, unsigned(GTK_TARGET_SAME_WIDGET));
}

TEST(SelectionData, ValidityAndSettingKeepTheAtoms) {
  GtkSelectionData record = {};
  record.length = -1;
  Gtk::SelectionData* data = Gtk::SelectionData::view(&record);
  EXPECT_FALSE(data->valid());
  record.length = 0;
  EXPECT_TRUE(data->valid());
  GdkAtom type = gdk_atom_intern("ORVA_TEST_TYPE", FALSE);
  data->set(type, 8, "abc", 3);
  EXPECT_EQ(data->type(), type);
  EXPECT_EQ(record.type, type);
  EXPECT_EQ(data->format(), 8);
  ASSERT_EQ(data->length(), 3);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(data->data()), 3), "abc");
  EXPECT_NE(static_cast<const void*>(data->data()), static_cast<const void*>("abc"));
  g_free(record.data);
  record.data = nullptr;
  // Atoms are pointers: every bit of one is kept.
  GdkAtom wide = reinterpret_cast<GdkAtom>(static_cast<guintptr>(0x7ABCDEF012345678ull));
  data->set(wide, 32, "", 0);
  EXPECT_EQ(data->type(), wide);
  g_free(record.data);
}

namespace {

// Two bridged buttons side by side in a toolkit-made toplevel.
struct TwoWidgets {
  GtkWidget* window = nullptr;
  template <class A, class B>
  void show(A* left, B* right) {
    GtkWidget* box = gtk_hbox_new(FALSE, 20);
    left->set_usize(100, 60);
    right->set_usize(100, 60);
    gtk_box_pack_start(GTK_BOX(box), left->gtk_widget(), FALSE, FALSE, 0);
    gtk_box_pack_start(GTK_BOX(box), right->gtk_widget(), FALSE, FALSE, 0);
    window = gtk_test::show_in_toplevel(box, 260, 80);
  }
  ~TwoWidgets() {
    if (window) gtk_widget_destroy(window);
  }
};

}  // namespace

// Selection owners need a window of their own: the toolkit finds the owner
// through the window. Invisible widgets are the toolkit's usual ones.
TEST(Selections, OwnedByOneWidgetConvertedByAnother) {
  testing_support::LogCapture log({"Orva::Gtk", "Gtk", "Gdk"}, kWarningsAndCriticals);
  GtkWidget* owner_widget = g_object_ref_sink(gtk_invisible_new());
  GtkWidget* requester_widget = g_object_ref_sink(gtk_invisible_new());
  Gtk::Widget* owner = dynamic_cast<Gtk::Widget*>(Object::wrap(G_OBJECT(owner_widget)));
  Gtk::Widget* requester = dynamic_cast<Gtk::Widget*>(Object::wrap(G_OBJECT(requester_widget)));
  ASSERT_NE(owner, nullptr);
  ASSERT_NE(requester, nullptr);
  GdkAtom selection = gdk_atom_intern("ORVA_TEST_SELECTION", FALSE);
  GdkAtom string_atom = gdk_atom_intern("STRING", FALSE);

  unsigned int asked_info = 0;
  connect_lambda(owner->sig_selection_get(),
                 [&](Gtk::SelectionData* data, unsigned int info, unsigned int) {
                   asked_info = info;
                   data->set(string_atom, 8, "owned text", 10);
                 });
  bool received = false;
  std::string text, target, type;
  connect_lambda(requester->sig_selection_received(),
                 [&](const Gtk::SelectionData& data, unsigned int) {
                   received = true;
                   if (data.valid()) {
                     text.assign(reinterpret_cast<const char*>(data.data()), data.length());
                   }
                   target = atom_name(data.target());
                   type = atom_name(data.type());
                 });

  ASSERT_TRUE(owner->selection_owner_set(selection, GDK_CURRENT_TIME));
  owner->selection_add_target(selection, string_atom, 42);
  // The X server reports the owner: the window the owning widget draws in.
  EXPECT_EQ(gdk_selection_owner_get(selection), owner->gtk_widget()->window);

  ASSERT_TRUE(requester->selection_convert(selection, string_atom, GDK_CURRENT_TIME));
  EXPECT_TRUE(pump_until([&] { return received; }));
  EXPECT_EQ(text, "owned text");
  EXPECT_EQ(target, "STRING");
  EXPECT_EQ(type, "STRING");
  EXPECT_EQ(asked_info, 42u);

  // Once the owner gives the selection up, a conversion delivers no data.
  owner->selection_remove_all();
  received = false;
  text = "unchanged";
  ASSERT_TRUE(requester->selection_convert(selection, string_atom, GDK_CURRENT_TIME));
  EXPECT_TRUE(pump_until([&] { return received; }));
  EXPECT_EQ(text, "unchanged");
  gtk_widget_destroy(owner_widget);
  gtk_widget_destroy(requester_widget);
  g_object_unref(owner_widget);
  g_object_unref(requester_widget);
  EXPECT_EQ(log.messages(), std::vector<std::string>());
}

namespace {

// The drag events both sides saw, in order, repeated motions counted once.
struct DragLog {
  std::vector<std::string> events;
  void add(const std::string& event) {
    if (events.empty() || events.back() != event) events.push_back(event);
  }
  bool saw(const std::string& event) const {
    return std::find(events.begin(), events.end(), event) != events.end();
  }
};

std::vector<Gtk::DragTargetEntry> string_targets() {
  return {Gtk::DragTargetEntry("STRING", 5, 0)};
}

class DragSource : public Gtk::Button {
 public:
  explicit DragSource(DragLog* log) : log_(log) {
    drag_source_set(GDK_BUTTON1_MASK, string_targets(), GDK_ACTION_COPY | GDK_ACTION_MOVE);
  }
  bool context_is_widget_layers = false;

 protected:
  void on_drag_begin(Gtk::DragContext* context) override {
    log_->add("source drag_begin");
    context_is_widget_layers = context && typeid(*context) == typeid(Gtk::DragContext);
  }
  void on_drag_data_get(Gtk::DragContext*, Gtk::SelectionData* data, unsigned int info,
                        unsigned int) override {
    log_->add("source drag_data_get " + std::to_string(info));
    data->set(gdk_atom_intern("STRING", FALSE), 8, "Drag data string", 16);
  }
  void on_drag_data_delete(Gtk::DragContext*) override { log_->add("source drag_data_delete"); }
  void on_drag_end(Gtk::DragContext*) override { log_->add("source drag_end"); }

 private:
  DragLog* log_;
};

class DragDest : public Gtk::Button {
 public:
  explicit DragDest(DragLog* log) : log_(log) {
    drag_dest_set(GTK_DEST_DEFAULT_HIGHLIGHT, string_targets(), GDK_ACTION_COPY | GDK_ACTION_MOVE);
  }
  std::string received_text, received_target;
  Gtk::Widget* source = nullptr;

 protected:
  bool on_drag_motion(Gtk::DragContext* context, int, int, unsigned int time) override {
    log_->add("dest drag_motion");
    context->status(context->suggested_action(), time);
    return true;
  }
  void on_drag_leave(Gtk::DragContext*, unsigned int) override { log_->add("dest drag_leave"); }
  bool on_drag_drop(Gtk::DragContext* context, int, int, unsigned int time) override {
    log_->add("dest drag_drop");
    drag_get_data(context, gdk_atom_intern("STRING", FALSE), time);
    return true;
  }
  void on_drag_data_received(Gtk::DragContext* context, int, int, const Gtk::SelectionData& data,
                             unsigned int info, unsigned int time) override {
    log_->add("dest drag_data_received " + std::to_string(info));
    if (data.valid()) {
      received_text.assign(reinterpret_cast<const char*>(data.data()), data.length());
    }
    received_target = atom_name(data.target());
    source = context->source_widget();
    context->finish(data.valid(), context->action() == Gdk::ACTION_MOVE, time);
  }

 private:
  DragLog* log_;
};

// Runs pending events until `done` holds or `seconds` have passed: a drag
// that fails animates its icon back before it ends, which takes a while on
// a loaded machine.
template <class Predicate>
bool wait_for(Predicate done, double seconds = 20) {
  gint64 deadline = g_get_monotonic_time() + gint64(seconds * G_USEC_PER_SEC);
  while (!done() && g_get_monotonic_time() < deadline) {
    gdk_flush();
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
  return done();
}

bool move_pointer_to(GtkWidget* widget, int x, int y) {
  int screen_x, screen_y;
  gtk_test::screen_point(widget, x, y, &screen_x, &screen_y);
  return run_xdotool({"xdotool", "mousemove", std::to_string(screen_x), std::to_string(screen_y)});
}

}  // namespace

// Real pointer drags between two widgets of the process: the toolkit runs
// the drag protocol through the X server and the hooks see it in order.
TEST(DragAndDrop, PointerDragsBetweenTwoWidgets) {
  struct Case {
    const char* what;
    const char* modifier_key;  // held from before the pointer reaches the target
    bool drop_on_target;
    std::vector<std::string> expected;
    const char* text;
  } cases[] = {
      {"copy",
       nullptr,
       true,
       {"source drag_begin", "dest drag_motion", "dest drag_leave", "dest drag_drop",
        "source drag_data_get 5", "dest drag_data_received 5", "source drag_end"},
       "Drag data string"},
      {"move",
       "shift",
       true,
       {"source drag_begin", "dest drag_motion", "dest drag_leave", "dest drag_drop",
        "source drag_data_get 5", "dest drag_data_received 5", "source drag_data_delete",
        "source drag_end"},
       "Drag data string"},
      {"hover and leave",
       nullptr,
       false,
       {"source drag_begin", "dest drag_motion", "dest drag_leave", "source drag_end"},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testing_support::LogCapture log({"Orva::Gtk", "Gtk", "Gdk"}, kWarningsAndCriticals);
    // Kept for the whole program: the toolkit holds the widgets until their
    // drag is over, so a late event must still find its log.
    static std::deque<DragLog> logs;
    DragLog& drags = logs.emplace_back();
    DragSource* source = new DragSource(&drags);
    DragDest* dest = new DragDest(&drags);
    TwoWidgets widgets;
    widgets.show(source, dest);
    GtkWidget* from = source->gtk_widget();
    GtkWidget* to = dest->gtk_widget();

    ASSERT_TRUE(move_pointer_to(from, 50, 30));
    gtk_test::pump_pending();
    ASSERT_TRUE(run_xdotool({"xdotool", "mousedown", "1"}));
    EXPECT_TRUE(wait_for([&] { return GTK_BUTTON(from)->button_down != FALSE; }));
    // Past the drag threshold, still inside the source.
    for (int x : {55, 60, 70, 80}) {
      ASSERT_TRUE(move_pointer_to(from, x, 30));
      gtk_test::pump_pending();
    }
    EXPECT_TRUE(wait_for([&] { return drags.saw("source drag_begin"); }));
    if (c.modifier_key) {
      ASSERT_TRUE(run_xdotool({"xdotool", "keydown", c.modifier_key}));
    }
    for (int x : {20, 40, 50}) {
      ASSERT_TRUE(move_pointer_to(to, x, 30));
      EXPECT_TRUE(wait_for([&] { return drags.saw("dest drag_motion"); }));
    }
    if (!c.drop_on_target) {
      ASSERT_TRUE(move_pointer_to(from, 50, 30));
      EXPECT_TRUE(wait_for([&] { return drags.saw("dest drag_leave"); }));
    }
    ASSERT_TRUE(run_xdotool({"xdotool", "mouseup", "1"}));
    EXPECT_TRUE(wait_for([&] { return drags.saw("source drag_end"); }));
    if (c.modifier_key) {
      ASSERT_TRUE(run_xdotool({"xdotool", "keyup", c.modifier_key}));
    }
    gtk_test::pump_pending();

    EXPECT_EQ(drags.events, c.expected);
    EXPECT_EQ(dest->received_text, c.text);
    EXPECT_TRUE(source->context_is_widget_layers);
    if (c.drop_on_target) {
      EXPECT_EQ(dest->received_target, "STRING");
      // The drag started in this process: the context knows its widget.
      EXPECT_EQ(dest->source, source);
    }
    EXPECT_EQ(log.messages(), std::vector<std::string>());
  }
}
