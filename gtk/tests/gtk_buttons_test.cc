// The button classes: their bridged notifications under real pointer and
// keyboard input, the two-state buttons, radio groups as the toolkit keeps
// them, and the relief the user sees.
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <gtest/gtest.h>
#include <orva/gtk/button.h>
#include <orva/gtk/check-button.h>
#include <orva/gtk/hbox.h>
#include <orva/gtk/label-class.h>
#include <orva/gtk/label.h>
#include <orva/gtk/radio-button.h>
#include <orva/gtk/toggle-button.h>

#include <functional>
#include <set>
#include <string>
#include <typeinfo>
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

// The pump after the destroy handles the events the dying window leaves behind, so they are not
// still queued when a later case shows its own window.
void destroy_toplevel(GtkWidget* window) {
  gtk_widget_destroy(window);
  pump_pending();
}

// Returns true without running xdotool when the pointer is already at the target. Coordinates are
// those of the screen, not of a window.
bool pointer_to(int x, int y) {
  // A synchronous move to where the pointer already is waits for a motion
  // that never comes.
  int now_x = -1, now_y = -1;
  // The starting values of -1 match no point on the screen, so the comparison below can succeed
  // only on a position that was really read. The screen and the modifier mask are not needed,
  // hence the two nulls.
  gdk_display_get_pointer(gdk_display_get_default(), nullptr, &now_x, &now_y, nullptr);
  if (now_x == x && now_y == y) return true;
  return run_xdotool({"xdotool", "mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

// Moves the pointer onto the middle of `widget`.
bool pointer_to(GtkWidget* widget) {
  int x = 0, y = 0;
  // The middle is taken from the current allocation, so the widget must already be laid out. An
  // allocation of 120 by 40 gives the offset 60, 20, which is then turned into a screen point.
  gtk_test::screen_point(widget, widget->allocation.width / 2, widget->allocation.height / 2, &x,
                         &y);
  return pointer_to(x, y);
}

// The button press is not sent if the pointer could not be moved, because it would then land on
// whatever lies under the old position. The tests pump the main loop afterwards to see the effect.
bool click(GtkWidget* widget) {
  return pointer_to(widget) && run_xdotool({"xdotool", "click", "1"});
}

// The text of a button's label child, or "<none>". A text child is the
// layer's bridged label.
std::string label_text(Gtk::Button* button) {
  auto* label = dynamic_cast<Gtk::Label*>(button->child());
  if (!label) return "<none>";
  // A non-fatal check, since gtest's ASSERT macros need a function returning void and this one
  // returns the text.
  EXPECT_EQ(G_OBJECT_TYPE(label->gtk_widget()), Gtk::Private::LabelClass::proxy_type());
  return gtk_label_get_text(label->gtk_label());
}

}  // namespace

TEST(Buttons, ToolkitMadeButtonsWrapToTheirClass) {
  struct Case {
    const char* what;
    // Each widget is made inside the loop, under its own trace, and not while the table is built.
    std::function<GtkWidget*()> make;
    const std::type_info& proxy_class;
  } cases[] = {
      {"GtkButton", [] { return gtk_button_new(); }, typeid(Gtk::Button)},
      {"GtkToggleButton", [] { return gtk_toggle_button_new(); }, typeid(Gtk::ToggleButton)},
      {"GtkCheckButton", [] { return gtk_check_button_new(); }, typeid(Gtk::CheckButton)},
      {"GtkRadioButton", [] { return gtk_radio_button_new(nullptr); }, typeid(Gtk::RadioButton)},
      // Toolkit subclasses take their nearest registered class.
      {"GtkColorButton", [] { return gtk_color_button_new(); }, typeid(Gtk::Button)},
      {"GtkLinkButton", [] { return gtk_link_button_new("x"); }, typeid(Gtk::Button)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gtk_test::expect_wraps_to(G_OBJECT(c.make()), c.proxy_class);
  }
}

// Each constructor is checked for three things: the GObject type it instantiates, the proxy found
// again from the toolkit object, and the label child, which must exist exactly when a text was
// given.
TEST(Buttons, ConstructorsMakeTheProxyTypeAndTheLabel) {
  const std::string text = "Text";
  struct Case {
    const char* what;
    std::function<Gtk::Button*()> make;
    const char* type_name;
    GType toolkit_type;
    const char* label;  // null: no child
  } cases[] = {
      {"Button", [] { return new Gtk::Button; }, "Orva_Gtk_Button", GTK_TYPE_BUTTON, nullptr},
      {"Button(char*)", [] { return new Gtk::Button("OK"); }, "Orva_Gtk_Button", GTK_TYPE_BUTTON,
       "OK"},
      {"Button(string)", [&] { return new Gtk::Button(text); }, "Orva_Gtk_Button", GTK_TYPE_BUTTON,
       "Text"},
      {"ToggleButton", [] { return new Gtk::ToggleButton; }, "Orva_Gtk_ToggleButton",
       GTK_TYPE_TOGGLE_BUTTON, nullptr},
      {"ToggleButton(char*)", [] { return new Gtk::ToggleButton("On"); }, "Orva_Gtk_ToggleButton",
       GTK_TYPE_TOGGLE_BUTTON, "On"},
      {"ToggleButton(string)", [&] { return new Gtk::ToggleButton(text); }, "Orva_Gtk_ToggleButton",
       GTK_TYPE_TOGGLE_BUTTON, "Text"},
      {"CheckButton", [] { return new Gtk::CheckButton; }, "Orva_Gtk_CheckButton",
       GTK_TYPE_CHECK_BUTTON, nullptr},
      {"CheckButton(char*)", [] { return new Gtk::CheckButton("Check"); }, "Orva_Gtk_CheckButton",
       GTK_TYPE_CHECK_BUTTON, "Check"},
      {"CheckButton(string)", [&] { return new Gtk::CheckButton(text); }, "Orva_Gtk_CheckButton",
       GTK_TYPE_CHECK_BUTTON, "Text"},
      {"RadioButton", [] { return new Gtk::RadioButton; }, "Orva_Gtk_RadioButton",
       GTK_TYPE_RADIO_BUTTON, nullptr},
      {"RadioButton(char*)", [] { return new Gtk::RadioButton("One"); }, "Orva_Gtk_RadioButton",
       GTK_TYPE_RADIO_BUTTON, "One"},
      {"RadioButton(string)", [&] { return new Gtk::RadioButton(text); }, "Orva_Gtk_RadioButton",
       GTK_TYPE_RADIO_BUTTON, "Text"},
      {"RadioButton(Group)", [] { return new Gtk::RadioButton(Gtk::RadioButton::Group()); },
       "Orva_Gtk_RadioButton", GTK_TYPE_RADIO_BUTTON, nullptr},
      {"RadioButton(Group, char*)",
       [] { return new Gtk::RadioButton(Gtk::RadioButton::Group(), "Two"); },
       "Orva_Gtk_RadioButton", GTK_TYPE_RADIO_BUTTON, "Two"},
      {"RadioButton(Group, string)",
       [&] { return new Gtk::RadioButton(Gtk::RadioButton::Group(), text); },
       "Orva_Gtk_RadioButton", GTK_TYPE_RADIO_BUTTON, "Text"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gtk::Button* button = c.make();
    GType type = G_OBJECT_TYPE(button->g_object());
    EXPECT_STREQ(g_type_name(type), c.type_name);
    // The parent must be the toolkit class directly. Orva_Gtk_CheckButton derives from
    // GtkCheckButton and not from Orva_Gtk_ToggleButton, although the C++ CheckButton is a
    // ToggleButton.
    EXPECT_EQ(g_type_parent(type), c.toolkit_type);
    // Wrapping an object that has a proxy must give back that same proxy, not make a second one.
    EXPECT_EQ(Object::wrap(button->g_object()), button);
    EXPECT_EQ(label_text(button), c.label ? c.label : "<none>");
    if (c.label) {
      Gtk::Widget* label = button->child();
      EXPECT_TRUE(label->visible());
      EXPECT_FALSE(label->floating());  // the button holds it
      EXPECT_EQ(label->parent(), button);
    }
    // A new button is floating and no container takes it here, so the test turns the floating
    // reference into its own. That reference keeps the object alive through destroy() and is given
    // up by the unref() after it.
    g_object_ref_sink(button->g_object());
    button->destroy();
    button->unref();
  }
}

namespace {

// Logs its bridged notifications; the slots connected in the test log after
// them.
class LoggingButton : public Gtk::ToggleButton {
 public:
  // Not owned: the vector belongs to the test and must outlive the button, since the hooks write
  // through this pointer.
  std::vector<std::string>* log;
  explicit LoggingButton(std::vector<std::string>* log) : ToggleButton("Press"), log(log) {}

 protected:
  void on_clicked() override { log->push_back("clicked hook"); }
  void on_pressed() override { log->push_back("pressed hook"); }
  void on_released() override { log->push_back("released hook"); }
  void on_enter() override { log->push_back("enter hook"); }
  void on_leave() override { log->push_back("leave hook"); }
  void on_toggled() override { log->push_back("toggled hook"); }
};

// The lambdas copy the log pointer. They run long after this function has returned, when a
// reference to its parameter would dangle.
void log_slots(Gtk::ToggleButton* button, std::vector<std::string>* log) {
  connect_lambda(button->sig_clicked(), [=] { log->push_back("clicked slot"); });
  connect_lambda(button->sig_pressed(), [=] { log->push_back("pressed slot"); });
  connect_lambda(button->sig_released(), [=] { log->push_back("released slot"); });
  connect_lambda(button->sig_enter(), [=] { log->push_back("enter slot"); });
  connect_lambda(button->sig_leave(), [=] { log->push_back("leave slot"); });
  connect_lambda(button->sig_toggled(), [=] { log->push_back("toggled slot"); });
}

}  // namespace

// Follows one button through enter, press, release, leave and activation. The log is cleared
// before each step and compared as a whole, so a wrong order or an extra notification already
// logged fails that step.
TEST(Buttons, PointerCrossingAndClickRunHooksThenSlots) {
  std::vector<std::string> log;
  LoggingButton* button = new LoggingButton(&log);
  log_slots(button, &log);
  Gtk::HBox* box = new Gtk::HBox;
  // An empty area beside the button gives the pointer a place inside the window but off the
  // button, so that enter and leave can be caused at will.
  GtkWidget* outside = gtk_drawing_area_new();
  gtk_widget_set_size_request(outside, 60, 60);
  gtk_box_pack_start(GTK_BOX(box->gtk_widget()), outside, FALSE, FALSE, 0);
  box->pack_start(button);
  GtkWidget* window = show_in_toplevel(box->gtk_widget(), 200, 60);

  // An earlier test may have left the pointer where the button now is. Parking it outside and then
  // clearing the log drops any crossing from the set-up, and the next move is a true enter.
  ASSERT_TRUE(pointer_to(outside));
  pump_pending();
  log.clear();
  ASSERT_TRUE(pointer_to(button->gtk_widget()));
  pump_until([&] { return log.size() >= 2; });
  EXPECT_EQ(log, (std::vector<std::string>{"enter hook", "enter slot"}));

  log.clear();
  // Press and release are sent separately so that the state in between, with the button held down,
  // can be checked.
  ASSERT_TRUE(run_xdotool({"xdotool", "mousedown", "1"}));
  pump_until([&] { return log.size() >= 2; });
  EXPECT_EQ(log, (std::vector<std::string>{"pressed hook", "pressed slot"}));
  EXPECT_EQ(gtk_widget_get_state(button->gtk_widget()), GTK_STATE_ACTIVE);

  // The toolkit's released emits the click (and the toggle) from its own
  // default handler, so those come before the released hook.
  log.clear();
  ASSERT_TRUE(run_xdotool({"xdotool", "mouseup", "1"}));
  // Six entries are three signals with a hook and a slot each. The toggle is emitted while the
  // toolkit's own clicked handler runs, which is before the clicked hook, so both toggled entries
  // precede both clicked ones.
  pump_until([&] { return log.size() >= 6; });
  EXPECT_EQ(log, (std::vector<std::string>{"toggled hook", "toggled slot", "clicked hook",
                                           "clicked slot", "released hook", "released slot"}));

  log.clear();
  ASSERT_TRUE(pointer_to(outside));
  pump_until([&] { return log.size() >= 2; });
  EXPECT_EQ(log, (std::vector<std::string>{"leave hook", "leave slot"}));

  // Activation is a click without the pointer.
  log.clear();
  // GTK emits the click of an activated button from a short timeout, so the log fills while the
  // main loop runs. Four entries are expected because no pressed or released belongs to it.
  button->activate();
  pump_until([&] { return log.size() >= 4; });
  EXPECT_EQ(log, (std::vector<std::string>{"toggled hook", "toggled slot", "clicked hook",
                                           "clicked slot"}));
  destroy_toplevel(window);
}

TEST(Buttons, TwoStateButtonsFlipOncePerClickOrSpace) {
  struct Case {
    const char* what;
    std::function<Gtk::ToggleButton*()> make;
    bool keyboard;
  } cases[] = {
      {"toggle, click", [] { return new Gtk::ToggleButton("Toggle"); }, false},
      {"toggle, space", [] { return new Gtk::ToggleButton("Toggle"); }, true},
      {"check, click", [] { return new Gtk::CheckButton("Check"); }, false},
      {"check, space", [] { return new Gtk::CheckButton("Check"); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Gtk::ToggleButton* button = c.make();
    std::vector<bool> seen;
    // The slot reads active() during the emission, so the test also shows that the new state is in
    // place before anyone is told. The captured references stay valid until the window is
    // destroyed at the end of the round.
    connect_lambda(button->sig_toggled(), [&] { seen.push_back(button->active()); });
    GtkWidget* window = show_in_toplevel(button->gtk_widget(), 120, 40);
    if (c.keyboard) {
      // Key events go to the window holding the X focus, so the toplevel must get it before the
      // button can take the focus inside it.
      ASSERT_TRUE(gtk_test::focus_toplevel(window));
      button->grab_focus();
      ASSERT_TRUE(button->has_focus());
    }
    // A new button is inactive, so three flips give true, false, true. The odd number also leaves
    // it active, which the set_active(true) further down relies on to be no change.
    for (bool expected : {true, false, true}) {
      std::size_t before = seen.size();
      if (c.keyboard) {
        ASSERT_TRUE(run_xdotool({"xdotool", "key", "--clearmodifiers", "space"}));
      } else {
        ASSERT_TRUE(click(button->gtk_widget()));
      }
      pump_until([&] { return seen.size() > before; });
      // The wait above ends at the first toggle. Handling what is still pending lets a second
      // toggle from the same input show up, and the count must then be exactly one higher. That
      // check is fatal because back() on an empty vector is undefined.
      pump_pending();
      ASSERT_EQ(seen.size(), before + 1);
      EXPECT_EQ(seen.back(), expected);
      EXPECT_EQ(button->active(), expected);
    }
    // Setting the state it has already tells nobody; a change tells once.
    seen.clear();
    button->set_active(true);
    EXPECT_TRUE(seen.empty());
    button->set_active(false);
    // The braces make a list of one element, false, and not an empty vector of size zero.
    EXPECT_EQ(seen, std::vector<bool>{false});
    EXPECT_FALSE(gtk_toggle_button_get_active(button->gtk_toggle_button()));
    destroy_toplevel(window);
  }
}

namespace {

// The buttons of a group whose active bit is set.
std::vector<Gtk::RadioButton*> active_members(const std::vector<Gtk::RadioButton*>& buttons) {
  // Keeps the order of the given list, so results can be compared with a plain vector. The buttons
  // are asked directly and not through their group, so one that has left the group is still
  // counted.
  std::vector<Gtk::RadioButton*> active;
  for (Gtk::RadioButton* button : buttons)
    if (button->active()) active.push_back(button);
  return active;
}

// The toolkit's list order carries no meaning for these tests, so members are compared as a set. A
// null list gives an empty set.
std::set<GtkRadioButton*> members(Gtk::RadioButton::Group group) {
  std::set<GtkRadioButton*> out;
  for (GSList* item = group.gtk_list(); item; item = item->next)
    out.insert(GTK_RADIO_BUTTON(item->data));
  return out;
}

}  // namespace

TEST(Buttons, RadioGroupKeepsExactlyOneActiveUnderClicksAndDestruction) {
  Gtk::RadioButton* first = new Gtk::RadioButton("First");
  // The second button joins through the first and the third through the second, which must still
  // end in a single group of three.
  Gtk::RadioButton* second = new Gtk::RadioButton(first->group(), "Second");
  Gtk::RadioButton* third = new Gtk::RadioButton(second->group(), std::string("Third"));
  std::vector<Gtk::RadioButton*> buttons = {first, second, third};
  Gtk::HBox* box = new Gtk::HBox;
  for (Gtk::RadioButton* button : buttons) box->pack_start(button);
  GtkWidget* window = show_in_toplevel(box->gtk_widget(), 300, 40);

  // The first made is active; the others joined inactive.
  EXPECT_EQ(active_members(buttons), std::vector<Gtk::RadioButton*>{first});
  const std::set<GtkRadioButton*> all = {first->gtk_radio_button(), second->gtk_radio_button(),
                                         third->gtk_radio_button()};
  for (Gtk::RadioButton* button : buttons) EXPECT_EQ(members(button->group()), all);

  // First is active at the start, so each click in this order lands on an inactive button and has
  // to move the active bit. The last target leaves third active, as the removal below needs.
  for (Gtk::RadioButton* target : {second, third, first, third}) {
    SCOPED_TRACE(label_text(target));
    ASSERT_TRUE(click(target->gtk_widget()));
    pump_until([&] { return target->active(); });
    pump_pending();
    EXPECT_EQ(active_members(buttons), std::vector<Gtk::RadioButton*>{target});
    // Any member's group names the same active button.
    for (Gtk::RadioButton* button : buttons) {
      EXPECT_EQ(button->group().get_active(), target);
      // A const copy checks that get_active() can be called on a const group and agrees.
      const Gtk::RadioButton::Group group = button->group();
      EXPECT_EQ(group.get_active(), target);
    }
  }

  // The active one goes: the others are one group without it, and clicks
  // still leave exactly one active.
  third->destroy();
  // The destroyed button is dropped from the list at once, since active_members() would otherwise
  // call into it.
  buttons = {first, second};
  const std::set<GtkRadioButton*> rest = {first->gtk_radio_button(), second->gtk_radio_button()};
  for (Gtk::RadioButton* button : buttons) EXPECT_EQ(members(button->group()), rest);
  // None active is accepted as well as one, because the button that left held the active bit. The
  // next check still demands that both remaining members give the same answer, null included.
  EXPECT_LE(active_members(buttons).size(), 1u);
  EXPECT_EQ(first->group().get_active(), second->group().get_active());
  // Ends with second active, so the step after the loop takes the active button out of the group.
  for (Gtk::RadioButton* target : {first, second}) {
    ASSERT_TRUE(click(target->gtk_widget()));
    pump_until([&] { return target->active(); });
    pump_pending();
    EXPECT_EQ(active_members(buttons), std::vector<Gtk::RadioButton*>{target});
    EXPECT_EQ(first->group().get_active(), target);
  }

  // Leaving for a null group makes a group of one, active on its own.
  second->set_group(Gtk::RadioButton::Group());
  EXPECT_EQ(members(second->group()), std::set<GtkRadioButton*>{second->gtk_radio_button()});
  EXPECT_TRUE(second->active());
  EXPECT_EQ(members(first->group()), std::set<GtkRadioButton*>{first->gtk_radio_button()});
  // And joining again through set_group leaves the joiner inactive.
  first->set_active(true);
  // Both buttons are active in groups of their own at this point, so the join has to switch second
  // off to leave one active.
  second->set_group(first->group());
  EXPECT_EQ(active_members(buttons), std::vector<Gtk::RadioButton*>{first});
  destroy_toplevel(window);
}

TEST(Buttons, GroupWithNoListHasNoActiveButton) {
  Gtk::RadioButton::Group none;
  EXPECT_EQ(none.gtk_list(), nullptr);
  EXPECT_EQ(none.get_active(), nullptr);
  // A group holding only inactive buttons has none either.
  Gtk::RadioButton* button = new Gtk::RadioButton;
  // The test needs its own reference here, as no container holds the button. The unref() at the
  // end gives it back.
  g_object_ref_sink(button->g_object());
  // The field is written directly because the toolkit refuses to switch off the sole active button
  // of a group through its normal calls.
  GTK_TOGGLE_BUTTON(button->gtk_widget())->active = FALSE;
  EXPECT_EQ(button->group().get_active(), nullptr);
  button->destroy();
  button->unref();
}

namespace {

// The distinct colours of `widget`'s allocation as drawn on screen.
std::set<guint32> colours_of(GtkWidget* widget) {
  // Pending redraws are carried out now and the X server is waited for, so the pixels read next
  // show the current state and not an earlier one.
  gdk_window_process_all_updates();
  gdk_flush();
  const GtkAllocation& area = widget->allocation;
  // A GtkButton has no drawing window of its own: its window field is its parent's, so the
  // allocation's x and y are needed to find it there.
  GdkPixbuf* pixbuf = gdk_pixbuf_get_from_drawable(nullptr, widget->window, nullptr, area.x, area.y,
                                                   0, 0, area.width, area.height);
  std::set<guint32> colours;
  // An empty set marks a failed read. The caller asserts against it, since it would otherwise pass
  // for a button without a frame.
  if (!pixbuf) return colours;
  const int channels = gdk_pixbuf_get_n_channels(pixbuf);
  const guchar* pixels = gdk_pixbuf_get_pixels(pixbuf);
  for (int y = 0; y < area.height; ++y) {
    for (int x = 0; x < area.width; ++x) {
      // Rows may be padded, so the start of a row comes from the rowstride and not from width
      // times channels.
      const guchar* p = pixels + y * gdk_pixbuf_get_rowstride(pixbuf) + x * channels;
      // Packs the colour into one number for the set: bytes 0x12, 0x34, 0x56 become 0x123456.
      colours.insert(guint32(p[0]) << 16 | guint32(p[1]) << 8 | p[2]);
    }
  }
  g_object_unref(pixbuf);
  return colours;
}

}  // namespace

TEST(Buttons, ReliefDecidesWhetherTheFrameIsDrawn) {
  Gtk::Button* button = new Gtk::Button;
  gtk_widget_set_size_request(button->gtk_widget(), 60, 30);
  GtkWidget* window = show_in_toplevel(button->gtk_widget(), 60, 30);
  // A pointer over the button would light it up whatever the relief.
  ASSERT_TRUE(pointer_to(900, 700));
  // Waits until the button has noticed that the pointer is gone and dropped its highlight, which
  // would otherwise be drawn even without relief.
  pump_until([&] { return gtk_widget_get_state(button->gtk_widget()) == GTK_STATE_NORMAL; });
  // No relief comes both first and last: the last case shows that a frame already drawn is removed
  // again.
  struct Case {
    Gtk::ReliefStyle relief;
    bool framed;
  } cases[] = {
      {Gtk::RELIEF_NONE, false},
      {Gtk::RELIEF_NORMAL, true},
      {Gtk::RELIEF_HALF, true},
      {Gtk::RELIEF_NONE, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.relief);
    button->set_relief(c.relief);
    EXPECT_EQ(button->relief(), c.relief);
    // The plain cast holds the library's relief values to the same numbers as the toolkit's.
    EXPECT_EQ(gtk_button_get_relief(button->gtk_button()), GtkReliefStyle(c.relief));
    // Changing the relief queues a redraw, which is handled here before the pixels are read.
    pump_pending();
    std::set<guint32> colours = colours_of(button->gtk_widget());
    ASSERT_FALSE(colours.empty());
    // A button with no frame and no child is the plain background.
    EXPECT_EQ(colours.size() > 1, c.framed) << colours.size() << " colours";
  }
  destroy_toplevel(window);
}
