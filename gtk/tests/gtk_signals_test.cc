// Toolkit signals through the wrapper: every marshal function's argument
// conversion, and the life of connection records.
#include <gtest/gtest.h>
#include <orva/gtk/button.h>
#include <orva/gtk/container.h>
#include <orva/gtk/drag-context.h>
#include <orva/gtk/style.h>
#include <orva/gtk/widget.h>

#include <functional>
#include <string>
#include <vector>

#include "gtk-test-env.h"
#include "lambda-slot.h"
#include "log-capture.h"
#include "marshal.h"

using namespace Orva;
using gtk_test::connect_lambda;

namespace {

// The toolkit's own button and selection handlers claim these events, which
// would end the emission before any slot; this button declines them.
class DecliningButton : public Gtk::Button {
 protected:
  // False is the toolkit's answer for an event not handled. Event signals stop at the first
  // handler that returns true, so true here would keep the slots from running.
  bool button_press_event_impl(const Gdk::EventButton&) override { return false; }
  bool button_release_event_impl(const Gdk::EventButton&) override { return false; }
  bool selection_clear_event_impl(const Gdk::EventSelection&) override { return false; }
};

// A bridged button inside a realized toolkit window; the rows below emit
// signals on it.
class SignalFixture : public testing::Test {
 protected:
  // Builds a new window and button for each test, so connections made by one test do not reach
  // another.
  void SetUp() override {
    window_ = gtk_window_new(GTK_WINDOW_TOPLEVEL);
    button_ = new DecliningButton;
    gtk_container_add(GTK_CONTAINER(window_), button_->gtk_widget());
    // This realizes the window and leaves the button unrealized. The realize row relies on that,
    // as the toolkit emits the signal only for a widget that is not yet realized.
    gtk_widget_realize(window_);
  }
  // Destroying the window also destroys the button inside it, so the button is not released
  // separately.
  void TearDown() override { gtk_widget_destroy(window_); }

  GtkWidget* window_ = nullptr;
  Gtk::Button* button_ = nullptr;
};

// Emits an event signal with a fresh event of `type`; true when handled.
bool emit_event(Gtk::Widget* widget, const char* name, GdkEvent* event) {
  // The emission writes the handler's return value through the last argument. It writes a
  // gboolean, which is wider than bool, hence the separate variable and the comparison.
  gboolean handled = FALSE;
  g_signal_emit_by_name(widget->g_object(), name, event, &handled);
  return handled != FALSE;
}

struct EventCase {
  const char* name;
  // The type must suit the signal, because the marshal function views the record as that kind of
  // event. Two signals may share one type: focus in and focus out both use GDK_FOCUS_CHANGE.
  GdkEventType type;
  // Connects a slot that stores the record it was given and returns true.
  std::function<Connection(Gtk::Widget*, const void**)> connect;
};

// Turns a signal accessor into a function that connects to that signal on a given widget, so the
// table can list signals as member pointers. View is the class through which the slot sees the
// event, and it is deduced from the accessor.
template <class View>
std::function<Connection(Gtk::Widget*, const void**)> event_slot(
    Gtk::Widget::EventSignal<View> (Gtk::Widget::*accessor)()) {
  // The slot keeps the pointer to the caller's variable and writes through it when the event
  // comes, so that variable must outlive the connection.
  return [accessor](Gtk::Widget* widget, const void** seen) {
    return connect_lambda((widget->*accessor)(), [seen](const View& event) {
      *seen = event.gdk_record();
      return true;
    });
  };
}

// The same for signals that pass the general Gdk::Event instead of a view of one kind. It needs
// its own function because the address comes from gdk_event() there and from gdk_record() in the
// views.
std::function<Connection(Gtk::Widget*, const void**)> whole_event_slot(
    Gtk::Widget::EventSignal<Gdk::Event> (Gtk::Widget::*accessor)()) {
  return [accessor](Gtk::Widget* widget, const void** seen) {
    return connect_lambda((widget->*accessor)(), [seen](const Gdk::Event& event) {
      *seen = event.gdk_event();
      return true;
    });
  };
}

}  // namespace

// Each event signal hands the toolkit's own record to the slot (no copy)
// and returns the slot's result to the toolkit.
TEST_F(SignalFixture, EventMarshalsViewTheToolkitsRecordInPlace) {
  typedef Gtk::Widget W;
  const EventCase cases[] = {
      {"event", GDK_NOTHING, whole_event_slot(&W::sig_event)},
      {"button_press_event", GDK_BUTTON_PRESS, event_slot(&W::sig_button_press_event)},
      {"button_release_event", GDK_BUTTON_RELEASE, event_slot(&W::sig_button_release_event)},
      {"scroll_event", GDK_SCROLL, event_slot(&W::sig_scroll_event)},
      {"motion_notify_event", GDK_MOTION_NOTIFY, event_slot(&W::sig_motion_notify_event)},
      {"delete_event", GDK_DELETE, whole_event_slot(&W::sig_delete_event)},
      {"expose_event", GDK_EXPOSE, event_slot(&W::sig_expose_event)},
      {"key_press_event", GDK_KEY_PRESS, event_slot(&W::sig_key_press_event)},
      {"key_release_event", GDK_KEY_RELEASE, event_slot(&W::sig_key_release_event)},
      {"enter_notify_event", GDK_ENTER_NOTIFY, event_slot(&W::sig_enter_notify_event)},
      {"leave_notify_event", GDK_LEAVE_NOTIFY, event_slot(&W::sig_leave_notify_event)},
      {"configure_event", GDK_CONFIGURE, event_slot(&W::sig_configure_event)},
      {"focus_in_event", GDK_FOCUS_CHANGE, event_slot(&W::sig_focus_in_event)},
      {"focus_out_event", GDK_FOCUS_CHANGE, event_slot(&W::sig_focus_out_event)},
      {"map_event", GDK_MAP, whole_event_slot(&W::sig_map_event)},
      {"unmap_event", GDK_UNMAP, whole_event_slot(&W::sig_unmap_event)},
      {"property_notify_event", GDK_PROPERTY_NOTIFY, event_slot(&W::sig_property_notify_event)},
      {"selection_clear_event", GDK_SELECTION_CLEAR, event_slot(&W::sig_selection_clear_event)},
      {"selection_request_event", GDK_SELECTION_REQUEST,
       event_slot(&W::sig_selection_request_event)},
      {"selection_notify_event", GDK_SELECTION_NOTIFY, event_slot(&W::sig_selection_notify_event)},
      {"proximity_in_event", GDK_PROXIMITY_IN, event_slot(&W::sig_proximity_in_event)},
      {"proximity_out_event", GDK_PROXIMITY_OUT, event_slot(&W::sig_proximity_out_event)},
      {"visibility_notify_event", GDK_VISIBILITY_NOTIFY,
       event_slot(&W::sig_visibility_notify_event)},
      {"client_event", GDK_CLIENT_EVENT, event_slot(&W::sig_client_event)},
      {"no_expose_event", GDK_NO_EXPOSE, whole_event_slot(&W::sig_no_expose_event)},
  };
  for (const EventCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts as null in each row, so a slot that did not run cannot pass with the address from the
    // row before.
    const void* seen = nullptr;
    Connection connection = c.connect(button_, &seen);
    // The event has its type and no further content, which is enough because the slots read
    // nothing but its address.
    GdkEvent* event = gdk_event_new(c.type);
    EXPECT_TRUE(emit_event(button_, c.name, event));
    // Equal addresses prove that the slot saw the toolkit's record and not a copy. The event is
    // freed after this comparison.
    EXPECT_EQ(seen, event);
    gdk_event_free(event);
    // The slot holds the address of this row's variable, so it must be gone before the row ends.
    connection.disconnect();
  }
}

// The other marshal functions, one row each: the toolkit's arguments go in,
// the slot checks what it got.
TEST_F(SignalFixture, MarshalsConvertEveryArgumentKind) {
  GtkWidget* gtk_button = button_->gtk_widget();
  // An empty record that serves as an identity: the slots compare its address and do not read its
  // contents.
  GtkSelectionData selection = {};
  GdkDragContext* context = gdk_drag_context_new();
  // Stands in for a previous parent without the button ever being placed in it. The reference is
  // sunk so that the test owns the box and can release it at the end.
  GtkWidget* box = gtk_hbox_new(FALSE, 0);
  g_object_ref_sink(box);
  // Toolkit styles have no factory of their own; a library style is found
  // through its proxy.
  Gtk::Style* library_style = new Gtk::Style;
  GtkStyle* style = library_style->gtk_style();
  bool called = false;
  // Each row connects a slot and then causes the signal, by the toolkit's own call where there is
  // a simple one and otherwise by emitting it by name. The rows share one button and depend on
  // their order: hide needs the button shown before it, and unrealize needs it realized.
  struct Case {
    const char* name;
    std::function<void()> run;
  } cases[] = {
      {"show",
       [&] {
         connect_lambda(button_->sig_show(), [&] { called = true; });
         gtk_widget_show(gtk_button);
       }},
      {"hide",
       [&] {
         connect_lambda(button_->sig_hide(), [&] { called = true; });
         gtk_widget_hide(gtk_button);
       }},
      {"realize",
       [&] {
         connect_lambda(button_->sig_realize(), [&] { called = true; });
         gtk_widget_realize(gtk_button);
       }},
      {"unrealize",
       [&] {
         connect_lambda(button_->sig_unrealize(), [&] { called = true; });
         gtk_widget_unrealize(gtk_button);
       }},
      {"grab_focus",
       [&] {
         connect_lambda(button_->sig_grab_focus(), [&] { called = true; });
         gtk_widget_grab_focus(gtk_button);
       }},
      {"clicked",
       [&] {
         connect_lambda(button_->sig_clicked(), [&] { called = true; });
         gtk_button_clicked(GTK_BUTTON(gtk_button));
       }},
      {"size_request",
       [&] {
         // The toolkit passes the widget's own requisition to the handlers. Comparing with that
         // address instead of the caller's output shows that a slot can change the size in place.
         connect_lambda(button_->sig_size_request(), [&](Gtk::Requisition* requisition) {
           called = requisition->gtk_requisition() == &gtk_button->requisition;
         });
         GtkRequisition out;
         gtk_widget_size_request(gtk_button, &out);
       }},
      {"size_allocate",
       [&] {
         // Four different numbers, so mixing up position and size in the conversion would be
         // noticed.
         connect_lambda(button_->sig_size_allocate(), [&](const Gtk::Allocation& allocation) {
           called = allocation == Gtk::Allocation(1, 2, 30, 40);
         });
         GtkAllocation allocation = {1, 2, 30, 40};
         gtk_widget_size_allocate(gtk_button, &allocation);
       }},
      {"state_changed",
       [&] {
         // The signal carries the state before the change, while the widget already has the new
         // one. The slot checks both: normal as the argument and selected on the button.
         connect_lambda(button_->sig_state_changed(), [&](Gtk::StateType previous) {
           called = previous == Gtk::STATE_NORMAL && button_->state() == Gtk::STATE_SELECTED;
         });
         gtk_widget_set_state(gtk_button, GTK_STATE_SELECTED);
       }},
      {"parent_set",
       [&] {
         // The signal is emitted by hand and the button keeps its real parent. The cast checks
         // that the previous parent arrives as a container proxy and not as a bare widget.
         connect_lambda(button_->sig_parent_set(), [&](Gtk::Widget* previous) {
           called = previous && previous->gtk_widget() == box &&
                    dynamic_cast<Gtk::Container*>(previous) != nullptr;
         });
         g_signal_emit_by_name(gtk_button, "parent_set", box);
       }},
      {"parent_set (none)",
       [&] {
         // The slot of the row before is still connected and runs first, setting the flag to false
         // for a null parent. This one was connected later, so its result is the one that stays.
         connect_lambda(button_->sig_parent_set(),
                        [&](Gtk::Widget* previous) { called = previous == nullptr; });
         g_signal_emit_by_name(gtk_button, "parent_set", nullptr);
       }},
      {"style_set",
       [&] {
         connect_lambda(button_->sig_style_set(), [&](Gtk::Style* previous) {
           called = previous && previous->gtk_style() == style;
         });
         g_signal_emit_by_name(gtk_button, "style_set", style);
       }},
      {"selection_get",
       [&] {
         // The data comes as a pointer here because the handler is expected to fill it in, whereas
         // selection_received passes a const reference. The numbers 7 and 9 differ, so swapped
         // arguments would fail.
         connect_lambda(button_->sig_selection_get(), [&](Gtk::SelectionData* data,
                                                          unsigned int info, unsigned int time) {
           called = data->gtk_selection_data() == &selection && info == 7 && time == 9;
         });
         g_signal_emit_by_name(gtk_button, "selection_get", &selection, 7u, 9u);
       }},
      {"selection_received",
       [&] {
         connect_lambda(button_->sig_selection_received(),
                        [&](const Gtk::SelectionData& data, unsigned int time) {
                          called = data.gtk_selection_data() == &selection && time == 11;
                        });
         g_signal_emit_by_name(gtk_button, "selection_received", &selection, 11u);
       }},
      {"drag_begin",
       [&] {
         // The context was made by the toolkit, so the slot's proxy is created by wrapping. It
         // must lead back to the same GdkDragContext.
         connect_lambda(button_->sig_drag_begin(), [&](Gtk::DragContext* c) {
           called = c && c->gdk_drag_context() == context;
         });
         g_signal_emit_by_name(gtk_button, "drag_begin", context);
       }},
      {"drag_end",
       [&] {
         connect_lambda(button_->sig_drag_end(), [&](Gtk::DragContext* c) {
           called = c && c->gdk_drag_context() == context;
         });
         g_signal_emit_by_name(gtk_button, "drag_end", context);
       }},
      {"drag_data_delete",
       [&] {
         connect_lambda(button_->sig_drag_data_delete(), [&](Gtk::DragContext* c) {
           called = c && c->gdk_drag_context() == context;
         });
         g_signal_emit_by_name(gtk_button, "drag_data_delete", context);
       }},
      {"drag_data_get",
       [&] {
         connect_lambda(
             button_->sig_drag_data_get(), [&](Gtk::DragContext* c, Gtk::SelectionData* data,
                                               unsigned int info, unsigned int time) {
               called = c->gdk_drag_context() == context &&
                        data->gtk_selection_data() == &selection && info == 3 && time == 4;
             });
         g_signal_emit_by_name(gtk_button, "drag_data_get", context, &selection, 3u, 4u);
       }},
      {"drag_leave",
       [&] {
         connect_lambda(button_->sig_drag_leave(), [&](Gtk::DragContext* c, unsigned int time) {
           called = c->gdk_drag_context() == context && time == 5;
         });
         g_signal_emit_by_name(gtk_button, "drag_leave", context, 5u);
       }},
      {"drag_motion",
       [&] {
         connect_lambda(
             button_->sig_drag_motion(), [&](Gtk::DragContext* c, int x, int y, unsigned int time) {
               // A negative coordinate checks that positions stay signed on their way to the slot.
               called = c->gdk_drag_context() == context && x == -10 && y == 20 && time == 30;
               return true;
             });
         gboolean result = FALSE;
         g_signal_emit_by_name(gtk_button, "drag_motion", context, -10, 20, 30u, &result);
         // Both directions must work: the slot recognised its arguments, and its true came back to
         // the emitter, where the result had started as FALSE.
         called = called && result;
       }},
      {"drag_drop",
       [&] {
         connect_lambda(
             button_->sig_drag_drop(), [&](Gtk::DragContext* c, int x, int y, unsigned int time) {
               called = c->gdk_drag_context() == context && x == 1 && y == -2 && time == 3;
               return true;
             });
         gboolean result = FALSE;
         g_signal_emit_by_name(gtk_button, "drag_drop", context, 1, -2, 3u, &result);
         called = called && result;
       }},
      {"drag_data_received",
       [&] {
         connect_lambda(button_->sig_drag_data_received(),
                        [&](Gtk::DragContext* c, int x, int y, const Gtk::SelectionData& data,
                            unsigned int info, unsigned int time) {
                          // The longest argument list, with both object kinds and four numbers. As
                          // 6, 7, 8 and 9 all differ, an argument in the wrong place shows up.
                          called = c->gdk_drag_context() == context && x == 6 && y == 7 &&
                                   data.gtk_selection_data() == &selection && info == 8 &&
                                   time == 9;
                        });
         g_signal_emit_by_name(gtk_button, "drag_data_received", context, 6, 7, &selection, 8u, 9u);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared before every row, so a slot that was not reached cannot pass on the result of an
    // earlier one.
    called = false;
    c.run();
    EXPECT_TRUE(called);
  }
  // Sinking without taking a reference first gives up the creator's hold on the style, so neither
  // the proxy nor its toolkit style may be used after this.
  library_style->sink();
  gtk_widget_destroy(box);
  g_object_unref(box);
  g_object_unref(context);
}

TEST_F(SignalFixture, DisconnectIsIdempotentAndStopsTheSlot) {
  int calls = 0;
  bool slot_deleted = false;
  // No target object is tied to the slot, and the last argument is set when the slot is deleted.
  Connection connection = connect_lambda(
      button_->sig_clicked(), [&] { ++calls; }, nullptr, &slot_deleted);
  // Both handles refer to the same connection record, so ending it through one must show in the
  // other.
  Connection copy = connection;
  gtk_button_clicked(GTK_BUTTON(button_->gtk_widget()));
  connection.disconnect();
  EXPECT_TRUE(copy.disconnected());
  copy.disconnect();
  copy.disconnect();
  gtk_button_clicked(GTK_BUTTON(button_->gtk_widget()));
  // Two clicks were made, one before and one after the disconnection, and only the first may
  // count.
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(slot_deleted);  // the record held the only reference on the slot
}

TEST_F(SignalFixture, BlockAndUnblockUseTheToolkitsCountAndIgnoreEndedConnections) {
  int calls = 0;
  Connection connection = connect_lambda(button_->sig_clicked(), [&] { ++calls; });
  GtkButton* gtk_button = GTK_BUTTON(button_->gtk_widget());
  // Blocks are counted. Two blocks need two unblocks, so the first click meets a count of 2, the
  // second a count of 1, and only the third reaches the slot.
  connection.block();
  connection.block();
  gtk_button_clicked(gtk_button);
  connection.unblock();
  gtk_button_clicked(gtk_button);
  connection.unblock();
  gtk_button_clicked(gtk_button);
  EXPECT_EQ(calls, 1);

  Connection kept = connection;
  connection.disconnect();
  // GObject logs a warning when asked to block or unblock a handler it no longer has. An empty log
  // therefore shows that the ended connection did not pass these calls on.
  testing_support::LogCapture logs({"GLib-GObject", "Orva::Gtk"});
  kept.block();
  kept.unblock();
  // The message is built only when the expectation fails, and then the list has a first entry to
  // show.
  EXPECT_TRUE(logs.messages().empty()) << logs.messages().front();
}

TEST_F(SignalFixture, SlotWhoseTargetDiesIsDisconnected) {
  Gtk::Button* target = new Gtk::Button;
  // Taking a reference and then sinking the floating one leaves the test as sole owner, so the
  // unref further down is the one that finalises the target.
  target->ref();
  target->sink();
  int calls = 0;
  Connection connection = connect_lambda(
      button_->sig_clicked(), [&] { ++calls; }, target);
  // The id is fetched while the connection is still live, so that the toolkit can be asked about
  // the handler after the target is gone.
  gulong id = static_cast<Gtk::Private::ConnectionImpl*>(connection.impl())->handler_id();
  gtk_button_clicked(GTK_BUTTON(button_->gtk_widget()));
  target->unref();  // the target is finalised
  EXPECT_TRUE(connection.disconnected());
  // Checks the toolkit's side too: the handler must really be removed from the button, not just
  // marked as ended in the wrapper's record.
  EXPECT_FALSE(g_signal_handler_is_connected(button_->g_object(), id));
  gtk_button_clicked(GTK_BUTTON(button_->gtk_widget()));
  EXPECT_EQ(calls, 1);
  connection.disconnect();
}

TEST_F(SignalFixture, EmitterDestructionEndsConnectionsButKeepsHandles) {
  Gtk::Button* emitter = new Gtk::Button;
  emitter->ref();
  emitter->sink();
  Gtk::Button* listener = new Gtk::Button;
  listener->ref();
  listener->sink();
  Connection plain = connect_lambda(emitter->sig_clicked(), [] {});
  // Tied to the listener, unlike the plain connection above, so its record depends on the lives of
  // two objects.
  Connection notified = connect_lambda(
      emitter->sig_clicked(), [] {}, listener);
  // The emitter goes first, while the listener is still alive. Both handles are kept by the test
  // and must report the end of their connections.
  emitter->destroy();
  emitter->unref();
  EXPECT_TRUE(plain.disconnected());
  EXPECT_TRUE(notified.disconnected());
  plain.disconnect();
  // The listener's death must not reach the ended record.
  listener->unref();
  notified.disconnect();
}

TEST_F(SignalFixture, UnknownSignalNameGivesAnEndedConnection) {
  // A well-typed signal whose name the toolkit does not know.
  static const Gtk::TypedWrapSignal<Slot0<void>> bogus(
      "no_such_signal", Gtk::Private::class_marshal<&GtkButtonClass::clicked>);
  // The toolkit's complaint about the name is expected here, and the capture lets the test check
  // that it was made.
  testing_support::LogCapture logs({"GLib-GObject"});
  // Built by hand from the button and the signal, because no accessor exists for this name.
  Gtk::SignalProxy<Gtk::TypedWrapSignal<Slot0<void>>> proxy(button_, &bogus);
  Connection connection = connect_lambda(proxy, [] {});
  // A failed connect still returns a usable handle in the ended state, so a caller can ask about
  // it or disconnect it without a special case.
  EXPECT_TRUE(connection.disconnected());
  EXPECT_FALSE(logs.messages().empty());
  connection.disconnect();
}
