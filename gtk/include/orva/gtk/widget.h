// The abstract base of every widget proxy: forwarding of the toolkit's
// widget operations, flags and state, the bridged class functions
// (`<name>_impl` and `on_<name>`) and the widget signals.
#ifndef ORVA_GTK_WIDGET_H
#define ORVA_GTK_WIDGET_H

#include <gtk/gtk.h>
#include <orva/base/object.h>
#include <orva/base/signal-system.h>
#include <orva/gdk/drag-context.h>
#include <orva/gdk/event-views.h>
#include <orva/gdk/event.h>
#include <orva/gdk/rectangle.h>
#include <orva/gtk/allocation.h>
#include <orva/gtk/gtk-signals.h>
#include <orva/gtk/requisition.h>
#include <orva/gtk/selection-data.h>
#include <orva/gtk/target-entry.h>
#include <orva/gtk/widget-enums.h>

#include <string>
#include <vector>

namespace Orva {
namespace Gdk {
// Only pointers to these proxies are used in this header, so declaring them is enough and keeps
// their headers out of the files that include it; code that calls their methods includes those
// headers itself.
class Bitmap;
class Colormap;
class Visual;
class Window;
}  // namespace Gdk

namespace Gtk {

class Container;
class DragContext;
class RcStyle;
class Style;

namespace Private {
class WidgetClass;
}

// A proxy paired with a GtkWidget. It declares no data members of its own: flags, state,
// allocation and requisition are read from the toolkit's struct, so there is no second copy to
// keep in step. Control comes back from the toolkit through the class functions, which reach the
// virtual `_impl` methods and hooks, and through the signals.
class Widget : public Object {
 public:
  // Subclasses such as Table and VBox redeclare this name with their own record, so `Record` has
  // to be looked up in the exact proxy class wanted.
  typedef Private::WidgetClass Record;
  // The toolkit's widget flag bits, in the toolkit object's flag word.
  enum Flags {
    // The enumerators are the toolkit's own bits, so they can be masked against flags() directly,
    // and several can be or-ed into one set_flags or unset_flags call.
    TOPLEVEL = GTK_TOPLEVEL,
    NO_WINDOW = GTK_NO_WINDOW,
    REALIZED = GTK_REALIZED,
    MAPPED = GTK_MAPPED,
    // Says that the widget has been shown, not that it is on screen: a shown child of a hidden
    // parent has VISIBLE without MAPPED.
    VISIBLE = GTK_VISIBLE,
    SENSITIVE = GTK_SENSITIVE,
    // Kept by the toolkit from the parent's sensitivity, apart from the widget's own SENSITIVE
    // bit, so making a parent sensitive again does not lose what was set on the child.
    PARENT_SENSITIVE = GTK_PARENT_SENSITIVE,
    CAN_FOCUS = GTK_CAN_FOCUS,
    HAS_FOCUS = GTK_HAS_FOCUS,
    CAN_DEFAULT = GTK_CAN_DEFAULT,
    HAS_DEFAULT = GTK_HAS_DEFAULT,
    HAS_GRAB = GTK_HAS_GRAB,
    RC_STYLE = GTK_RC_STYLE,
    COMPOSITE_CHILD = GTK_COMPOSITE_CHILD,
    APP_PAINTABLE = GTK_APP_PAINTABLE,
    RECEIVES_DEFAULT = GTK_RECEIVES_DEFAULT
  };

  // Attaches the proxy to `widget`; a null widget leaves it unattached for a
  // subclass that makes its toolkit object itself.
  Widget(GtkWidget* widget, GtkWidgetClass* widget_class);
  // Pure so that Widget is abstract. Subclass destructors still call it, so it needs a definition
  // as well.
  ~Widget() override = 0;

  // Sinking turns the floating reference a new toolkit object starts with into an ordinary one. It
  // is overridden together with floating(), and the two have to agree on what counts as floating.
  void sink_impl() override;
  bool floating() const override;

  // Starts the toolkit's destruction: on_destroy, the native destroy signal,
  // destroy_impl, once per object.
  void destroy();

  // The cast is unchecked; it holds because a GtkWidget struct begins with its GObject part.
  // state(), allocation() and requisition() go through the pointer, so they need a proxy that is
  // attached.
  GtkWidget* gtk_widget() const { return reinterpret_cast<GtkWidget*>(g_object()); }

  // GTK_OBJECT_FLAGS names the field itself and not a copy, which is why the two setters below can
  // change the word in place with |= and &=.
  unsigned int flags() const { return GTK_OBJECT_FLAGS(g_object()); }
  // Bits that are not named stay as they are. With flags 0x100, set_flags(0x80) gives 0x180, and
  // unset_flags(0x80) then masks with ~0x80 and gives 0x100 again.
  void set_flags(unsigned int flags) { GTK_OBJECT_FLAGS(g_object()) |= flags; }
  void unset_flags(unsigned int flags) { GTK_OBJECT_FLAGS(g_object()) &= ~flags; }
  // Takes a single enumerator: `MAPPED | VISIBLE` is an integer and does not convert to Flags, so
  // combined bits go through set_flags or unset_flags.
  void toggle_flag(Flags flag, bool set) { set ? set_flags(flag) : unset_flags(flag); }

  // The masked value is some nonzero bit, not 1, and becomes true by conversion to bool. Comparing
  // it with 1 or true before that conversion would fail.
  bool toplevel() const { return flags() & TOPLEVEL; }
  bool no_window() const { return flags() & NO_WINDOW; }
  bool realized() const { return flags() & REALIZED; }
  bool mapped() const { return flags() & MAPPED; }
  bool visible() const { return flags() & VISIBLE; }
  // Both bits are needed, since a widget can be shown while its parent is not mapped, and drawing
  // would then have nowhere to appear.
  bool drawable() const { return visible() && mapped(); }
  // The effective sensitivity, so it can stay false after set_sensitive(true) while a parent is
  // insensitive. The tests are joined by && because the bits differ: with SENSITIVE at 0x200 and
  // PARENT_SENSITIVE at 0x400, a bitwise & of the two results would be 0.
  bool sensitive() const { return (flags() & SENSITIVE) && (flags() & PARENT_SENSITIVE); }
  bool can_focus() const { return flags() & CAN_FOCUS; }
  bool has_focus() const { return flags() & HAS_FOCUS; }
  bool can_default() const { return flags() & CAN_DEFAULT; }
  bool has_default() const { return flags() & HAS_DEFAULT; }
  bool has_grab() const { return flags() & HAS_GRAB; }
  bool has_rc_style() const { return flags() & RC_STYLE; }
  bool composite_child() const { return flags() & COMPOSITE_CHILD; }
  bool app_paintable() const { return flags() & APP_PAINTABLE; }
  bool receives_default() const { return flags() & RECEIVES_DEFAULT; }

  // Only permits focus and does not move it. The toolkit expects the permission first, so
  // set_can_focus(true) comes before grab_focus(), and set_can_default(true) before
  // grab_default().
  void set_can_focus(bool set) { toggle_flag(CAN_FOCUS, set); }
  void set_can_default(bool set) { toggle_flag(CAN_DEFAULT, set); }

  // The toolkit stores the state in a small integer field; the cast is enough because StateType
  // takes its values from the toolkit's enumeration.
  StateType state() const { return static_cast<StateType>(gtk_widget()->state); }
  // Refers to the field inside the widget's struct, so what the caller sees changes with the next
  // size allocation and ends with the widget. Copy the numbers to keep them.
  const Allocation& allocation() const { return Allocation::view(&gtk_widget()->allocation); }
  const Requisition& requisition() const { return *Requisition::view(&gtk_widget()->requisition); }
  void set_allocation(const Allocation& allocation);
  void set_requisition(const Requisition& requisition);

  // Not owned; null when there is none or it is of another class.
  Gdk::Window* window() const;
  Container* parent() const;
  Container* toplevel_container() const;
  Gdk::Colormap* colormap() const;
  Gdk::Visual* visual() const;
  // Two overloads, so that a const widget gives out only a const style.
  Style* style();
  const Style* style() const;

  // Returned by value, so the string stays as it was after a later set_name or the end of the
  // widget.
  std::string name() const;
  int events() const;
  GdkExtensionMode extension_events() const;
  void get_pointer(int* x, int* y) const;
  bool contained_by(Container* container) const;
  bool intersect(const Gdk::Rectangle& area, Gdk::Rectangle* intersection);
  // Sends the event through the toolkit's signals as if it had arrived from the main loop; true
  // means that a handler took it.
  bool event(const Gdk::Event& event);

  // In the toolkit a widget is realized, which gives it its windowing resources, before it is
  // mapped, which puts it on screen. show() lets both happen as soon as the parent allows it, so
  // calling realize() or map() by hand is for code that needs the window early or implements a
  // container.
  void show();
  void show_now();
  void show_all();
  void hide();
  void hide_all();
  void map();
  void unmap();
  void realize();
  void unrealize();
  // The queue functions only record what has to be redone, and the work follows from the main
  // loop, so repeated calls can be merged. draw() below does not wait. queue_resize() goes further
  // than the others: it has sizes requested and allocated again.
  void queue_draw();
  void queue_draw_area(int x, int y, int width, int height);
  void queue_clear();
  void queue_clear_area(int x, int y, int width, int height);
  void queue_resize();
  // Redraws `area` now.
  void draw(const Gdk::Rectangle& area);
  // The argument is written to. In the toolkit's sizing pass a parent first asks each child for
  // its size with this call, and then hands out space with size_allocate(), which may be more or
  // less than was asked for.
  void size_request(Requisition& requisition);
  // Reads the size from the last request without asking the widget again, so a size request has to
  // have run before.
  void get_child_requisition(Requisition& requisition);
  void size_allocate(const Allocation& allocation);
  // Moves the widget to (x, y), then shows it.
  void popup(int x, int y);
  void grab_focus();
  void grab_default();
  void set_name(const std::string& name);
  void set_name(const char* name);
  void set_state(StateType state);
  void set_sensitive(bool sensitive);
  void set_app_paintable(bool app_paintable);
  // Overrides the place or size the widget would get by itself. For set_usize, -1 in a dimension
  // returns that dimension to the widget's own request, so (200, -1) fixes only the width.
  void set_uposition(int x, int y);
  void set_usize(int width, int height);
  // Replaces the whole event mask, and the toolkit accepts it only before the widget is realized.
  // add_events() adds bits to the mask and can be used afterwards too.
  void set_events(unsigned int events);
  void add_events(unsigned int events);
  void set_extension_events(unsigned int mode);
  void ensure_style();
  void restore_default_style();
  void shape_combine_mask(Gdk::Bitmap* mask, int x, int y);
  // Grabs nest: the widget that grabbed last gets the user's input until its grab_remove(), and
  // then the one before it does. Each grab_add() needs its own grab_remove(), or the rest of the
  // application stays without input.
  void grab_add();
  void grab_remove();

  // Start of the owner's side of a selection. Once ownership is gained, a request for a target
  // named with selection_add_target() arrives at sig_selection_get, carrying the `info` number
  // given there, and the slot fills in the data.
  bool selection_owner_set(GdkAtom selection, unsigned int time);
  void selection_add_target(GdkAtom selection, GdkAtom target, unsigned int info);
  // The asking side. The result only says whether the request could be started; the data comes
  // later through sig_selection_received.
  bool selection_convert(GdkAtom selection, GdkAtom target, unsigned int time);
  void selection_remove_all();

  // For the destination of a drag, normally from a drag_motion or drag_drop handler. It returns
  // without the data, which is delivered through sig_drag_data_received.
  void drag_get_data(DragContext* context, GdkAtom target, unsigned int time);
  void drag_highlight();
  void drag_unhighlight();
  void drag_dest_unset();
  void drag_source_unset();
  void drag_dest_set_proxy(Gdk::Window* proxy_window, Gdk::DragProtocol protocol,
                           bool use_coordinates);
  // An empty target list is refused with a critical.
  void drag_dest_set(unsigned int flags, const std::vector<DragTargetEntry>& targets,
                     unsigned int actions);
  // Each entry's info number comes back as the `info` argument of sig_drag_data_get when a
  // destination asks for that target, so distinct numbers let one handler tell the formats apart.
  void drag_source_set(unsigned int button_mask, const std::vector<DragTargetEntry>& targets,
                       unsigned int actions);

  // These hand a fresh, floating object to the toolkit: it is sunk after the
  // call, so the toolkit's reference is the only one left.
  void set_style(Style* style);
  // A GDK window keeps the colormap it was made with, so the toolkit wants this call before the
  // widget is realized.
  void set_colormap(Gdk::Colormap* colormap);
  // The toolkit copies the resource style and keeps no reference to it; the
  // widget keeps one until the next call or its end, so a fresh style can be
  // applied to several widgets. The style is sunk.
  void modify_style(RcStyle* style);
  // The toolkit keeps no reference to a pushed colormap; the library keeps
  // one until the matching pop_colormap. The colormap is sunk.
  static void push_colormap(Gdk::Colormap* colormap);
  // Ends only the latest push. A push that is never popped goes on affecting widgets made later
  // and keeps its reference.
  static void pop_colormap();
  // Widgets made by the library's constructors until the matching pop_style
  // are given the style (the toolkit of 2.x has no pushed styles). The
  // library keeps a reference until then; the style is sunk.
  static void push_style(Style* style);
  // After push_style(a), push_style(b) and one pop_style(), new widgets are given a again.
  static void pop_style();
  // Widgets made until the matching pop get the COMPOSITE_CHILD flag, which marks them as internal
  // parts of a larger widget, so a container's ordinary child listing can leave them out.
  static void push_composite_child();
  static void pop_composite_child();
  static Widget* grab_get_current();
  static Widget* event_widget(const Gdk::Event& event);

  // Takes the widget out of its parent (if any) and puts it into `parent`
  // (if not null), keeping it alive in between.
  void set_parent(Container* parent);

  // Signals. Slots run after the class default handler, so after the
  // `_impl` method and the hook.
  template <class SlotT>
  using Sig = SignalProxy<TypedWrapSignal<SlotT>>;
  typedef Sig<Slot0<void>> VoidSignal;
  // A slot of an event signal returns true when it has handled the event, and the toolkit then
  // stops the emission. A class default handler that returns true ends it before the slots are
  // reached.
  template <class Event>
  using EventSignal = Sig<Slot1<bool, const Event&>>;

  // Stands for destroy_signal, which destroy_proxy emits, and not for a toolkit signal. Hence the
  // Signal0 type, where the generated accessors below use TypedWrapSignal.
  SignalProxy<Signal0<void>> sig_destroy();

  // The library's own destroy signal, emitted by the destroy proxy function;
  // the other signal objects are the toolkit's (below).
  static const Signal0<void> destroy_signal;

 protected:
  // Makes an "Orva_Gtk_Widget" instance; for subclasses, Widget being abstract.
  Widget();

  // These five setters only change the flag and do none of the work it stands for:
  // set_visible(true) does not show the widget and set_realized(true) makes no window. They are
  // protected for subclasses that do the work themselves and then have to record it.
  void set_toplevel(bool set) { toggle_flag(TOPLEVEL, set); }
  void set_no_window(bool set) { toggle_flag(NO_WINDOW, set); }
  void set_realized(bool set) { toggle_flag(REALIZED, set); }
  void set_mapped(bool set) { toggle_flag(MAPPED, set); }
  void set_visible(bool set) { toggle_flag(VISIBLE, set); }
  // Replaces the widget's window, moving one reference from the old to the
  // new one; the same window changes nothing.
  void set_window(Gdk::Window* window);

  // Bridged class functions. Each `_impl` runs the original class's
  // function; each hook is empty. destroy is bridged by hand.
  virtual void destroy_impl();
  // Runs ahead of destroy_impl, so an override still finds the widget as it was before the
  // original class's destroy function.
  virtual void on_destroy() {}

  // Bridged class functions and their signals. Slots run after the class
  // default handler, so after the `_impl` method and the hook.
  // BEGIN GENERATED by gtk/tools/bridge from src/widget.members
 public:
  // The pattern of the accessors that follow: each pairs this widget with one static signal object
  // that all widgets share, so nothing is stored per widget. As the block is generated, a change
  // belongs in src/widget.members; an edit made here is lost at the next run of the tool.
  Sig<Slot0<void>> sig_show() { return {this, &show_signal}; }
  static const TypedWrapSignal<Slot0<void>> show_signal;
  Sig<Slot0<void>> sig_hide() { return {this, &hide_signal}; }
  static const TypedWrapSignal<Slot0<void>> hide_signal;
  Sig<Slot0<void>> sig_realize() { return {this, &realize_signal}; }
  static const TypedWrapSignal<Slot0<void>> realize_signal;
  Sig<Slot0<void>> sig_unrealize() { return {this, &unrealize_signal}; }
  static const TypedWrapSignal<Slot0<void>> unrealize_signal;
  // The slot gets a pointer it may write through. Since it runs after size_request_impl, it can
  // enlarge or replace the size the class worked out.
  Sig<Slot1<void, Requisition*>> sig_size_request() { return {this, &size_request_signal}; }
  static const TypedWrapSignal<Slot1<void, Requisition*>> size_request_signal;
  Sig<Slot1<void, const Allocation&>> sig_size_allocate() { return {this, &size_allocate_signal}; }
  static const TypedWrapSignal<Slot1<void, const Allocation&>> size_allocate_signal;
  // The argument is the state before the change, as in state_changed_impl; the new one is read
  // with state().
  Sig<Slot1<void, StateType>> sig_state_changed() { return {this, &state_changed_signal}; }
  static const TypedWrapSignal<Slot1<void, StateType>> state_changed_signal;
  // Carries the previous parent; parent() gives the present one.
  Sig<Slot1<void, Widget*>> sig_parent_set() { return {this, &parent_set_signal}; }
  static const TypedWrapSignal<Slot1<void, Widget*>> parent_set_signal;
  Sig<Slot1<void, Style*>> sig_style_set() { return {this, &style_set_signal}; }
  static const TypedWrapSignal<Slot1<void, Style*>> style_set_signal;
  Sig<Slot0<void>> sig_grab_focus() { return {this, &grab_focus_signal}; }
  static const TypedWrapSignal<Slot0<void>> grab_focus_signal;
  // Emitted for an event ahead of the signal for its particular kind. A true result here keeps the
  // particular signal, such as button_press_event, from being emitted.
  Sig<Slot1<bool, const Gdk::Event&>> sig_event() { return {this, &event_signal}; }
  static const TypedWrapSignal<Slot1<bool, const Gdk::Event&>> event_signal;
  Sig<Slot1<bool, const Gdk::EventButton&>> sig_button_press_event() {
    return {this, &button_press_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventButton&>> button_press_event_signal;
  Sig<Slot1<bool, const Gdk::EventButton&>> sig_button_release_event() {
    return {this, &button_release_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventButton&>> button_release_event_signal;
  Sig<Slot1<bool, const Gdk::EventScroll&>> sig_scroll_event() {
    return {this, &scroll_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventScroll&>> scroll_event_signal;
  Sig<Slot1<bool, const Gdk::EventMotion&>> sig_motion_notify_event() {
    return {this, &motion_notify_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventMotion&>> motion_notify_event_signal;
  // Comes when the user asks to close a window. Returning true keeps the window; with false the
  // toolkit goes on to destroy it.
  Sig<Slot1<bool, const Gdk::Event&>> sig_delete_event() { return {this, &delete_event_signal}; }
  static const TypedWrapSignal<Slot1<bool, const Gdk::Event&>> delete_event_signal;
  Sig<Slot1<bool, const Gdk::EventExpose&>> sig_expose_event() {
    return {this, &expose_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventExpose&>> expose_event_signal;
  Sig<Slot1<bool, const Gdk::EventKey&>> sig_key_press_event() {
    return {this, &key_press_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventKey&>> key_press_event_signal;
  Sig<Slot1<bool, const Gdk::EventKey&>> sig_key_release_event() {
    return {this, &key_release_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventKey&>> key_release_event_signal;
  Sig<Slot1<bool, const Gdk::EventCrossing&>> sig_enter_notify_event() {
    return {this, &enter_notify_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventCrossing&>> enter_notify_event_signal;
  Sig<Slot1<bool, const Gdk::EventCrossing&>> sig_leave_notify_event() {
    return {this, &leave_notify_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventCrossing&>> leave_notify_event_signal;
  Sig<Slot1<bool, const Gdk::EventConfigure&>> sig_configure_event() {
    return {this, &configure_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventConfigure&>> configure_event_signal;
  Sig<Slot1<bool, const Gdk::EventFocus&>> sig_focus_in_event() {
    return {this, &focus_in_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventFocus&>> focus_in_event_signal;
  Sig<Slot1<bool, const Gdk::EventFocus&>> sig_focus_out_event() {
    return {this, &focus_out_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventFocus&>> focus_out_event_signal;
  Sig<Slot1<bool, const Gdk::Event&>> sig_map_event() { return {this, &map_event_signal}; }
  static const TypedWrapSignal<Slot1<bool, const Gdk::Event&>> map_event_signal;
  Sig<Slot1<bool, const Gdk::Event&>> sig_unmap_event() { return {this, &unmap_event_signal}; }
  static const TypedWrapSignal<Slot1<bool, const Gdk::Event&>> unmap_event_signal;
  Sig<Slot1<bool, const Gdk::EventProperty&>> sig_property_notify_event() {
    return {this, &property_notify_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventProperty&>> property_notify_event_signal;
  // Tells the owner that it has lost the selection, so any mark that shows it as selected should
  // go.
  Sig<Slot1<bool, const Gdk::EventSelection&>> sig_selection_clear_event() {
    return {this, &selection_clear_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventSelection&>>
      selection_clear_event_signal;
  // The raw request from another client. The toolkit's default handler answers it by emitting
  // selection_get, where the data is supplied, so a handler that takes this event over also has to
  // send the reply.
  Sig<Slot1<bool, const Gdk::EventSelection&>> sig_selection_request_event() {
    return {this, &selection_request_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventSelection&>>
      selection_request_event_signal;
  Sig<Slot1<bool, const Gdk::EventSelection&>> sig_selection_notify_event() {
    return {this, &selection_notify_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventSelection&>>
      selection_notify_event_signal;
  Sig<Slot1<bool, const Gdk::EventProximity&>> sig_proximity_in_event() {
    return {this, &proximity_in_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventProximity&>> proximity_in_event_signal;
  Sig<Slot1<bool, const Gdk::EventProximity&>> sig_proximity_out_event() {
    return {this, &proximity_out_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventProximity&>> proximity_out_event_signal;
  Sig<Slot1<bool, const Gdk::EventVisibility&>> sig_visibility_notify_event() {
    return {this, &visibility_notify_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventVisibility&>>
      visibility_notify_event_signal;
  Sig<Slot1<bool, const Gdk::EventClient&>> sig_client_event() {
    return {this, &client_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::EventClient&>> client_event_signal;
  Sig<Slot1<bool, const Gdk::Event&>> sig_no_expose_event() {
    return {this, &no_expose_event_signal};
  }
  static const TypedWrapSignal<Slot1<bool, const Gdk::Event&>> no_expose_event_signal;
  // The slot supplies the data by calling set() on the SelectionData. The two numbers are the info
  // of the requested target and the time, in that order.
  Sig<Slot3<void, SelectionData*, unsigned int, unsigned int>> sig_selection_get() {
    return {this, &selection_get_signal};
  }
  static const TypedWrapSignal<Slot3<void, SelectionData*, unsigned int, unsigned int>>
      selection_get_signal;
  // Also emitted when the request failed. The slot has to test valid() before it reads data(),
  // because a refused request has a negative length.
  Sig<Slot2<void, const SelectionData&, unsigned int>> sig_selection_received() {
    return {this, &selection_received_signal};
  }
  static const TypedWrapSignal<Slot2<void, const SelectionData&, unsigned int>>
      selection_received_signal;
  Sig<Slot1<void, DragContext*>> sig_drag_begin() { return {this, &drag_begin_signal}; }
  static const TypedWrapSignal<Slot1<void, DragContext*>> drag_begin_signal;
  Sig<Slot1<void, DragContext*>> sig_drag_end() { return {this, &drag_end_signal}; }
  static const TypedWrapSignal<Slot1<void, DragContext*>> drag_end_signal;
  Sig<Slot4<void, DragContext*, SelectionData*, unsigned int, unsigned int>> sig_drag_data_get() {
    return {this, &drag_data_get_signal};
  }
  static const TypedWrapSignal<
      Slot4<void, DragContext*, SelectionData*, unsigned int, unsigned int>>
      drag_data_get_signal;
  // Asks the source to remove what was dragged, after the data has been moved and not copied.
  Sig<Slot1<void, DragContext*>> sig_drag_data_delete() { return {this, &drag_data_delete_signal}; }
  static const TypedWrapSignal<Slot1<void, DragContext*>> drag_data_delete_signal;
  // Also comes just before a drop, so a handler must not throw away anything that drag_drop still
  // needs.
  Sig<Slot2<void, DragContext*, unsigned int>> sig_drag_leave() {
    return {this, &drag_leave_signal};
  }
  static const TypedWrapSignal<Slot2<void, DragContext*, unsigned int>> drag_leave_signal;
  // The arguments are context, x, y and time. Returning true says that the pointer is over a place
  // that takes drops; false passes the question on to a parent widget.
  Sig<Slot4<bool, DragContext*, int, int, unsigned int>> sig_drag_motion() {
    return {this, &drag_motion_signal};
  }
  static const TypedWrapSignal<Slot4<bool, DragContext*, int, int, unsigned int>>
      drag_motion_signal;
  // Returning true accepts the drop, after which the handler has to ask for the data with
  // drag_get_data() and the drag is ended once it has arrived.
  Sig<Slot4<bool, DragContext*, int, int, unsigned int>> sig_drag_drop() {
    return {this, &drag_drop_signal};
  }
  static const TypedWrapSignal<Slot4<bool, DragContext*, int, int, unsigned int>> drag_drop_signal;
  // The arguments are context, x, y, data, info and time. The info is the number this destination
  // gave the target, not the one used by the source.
  Sig<Slot6<void, DragContext*, int, int, const SelectionData&, unsigned int, unsigned int>>
  sig_drag_data_received() {
    return {this, &drag_data_received_signal};
  }
  static const TypedWrapSignal<
      Slot6<void, DragContext*, int, int, const SelectionData&, unsigned int, unsigned int>>
      drag_data_received_signal;

 protected:
  // The map, unmap, show_all and hide_all functions, like focus further down, have an `_impl`
  // method but neither a hook nor a signal accessor here, so overriding `_impl` is the way to
  // change them.
  virtual void map_impl();
  virtual void unmap_impl();
  virtual void show_all_impl();
  virtual void hide_all_impl();
  virtual void show_impl();
  virtual void hide_impl();
  // An override that makes its own window instead of calling this version has to do the
  // bookkeeping as well, with set_window() and set_realized(true).
  virtual void realize_impl();
  virtual void unrealize_impl();
  // An override that does not call this version has to fill in both width and height itself.
  virtual void size_request_impl(Requisition* requisition);
  virtual void size_allocate_impl(const Allocation& allocation);
  virtual void state_changed_impl(StateType previous_state);
  virtual void parent_set_impl(Widget* previous_parent);
  virtual void style_set_impl(Style* previous_style);
  virtual void grab_focus_impl();
  virtual bool event_impl(const Gdk::Event& event);
  virtual bool button_press_event_impl(const Gdk::EventButton& event);
  virtual bool button_release_event_impl(const Gdk::EventButton& event);
  virtual bool scroll_event_impl(const Gdk::EventScroll& event);
  virtual bool motion_notify_event_impl(const Gdk::EventMotion& event);
  virtual bool delete_event_impl(const Gdk::Event& event);
  virtual bool expose_event_impl(const Gdk::EventExpose& event);
  virtual bool key_press_event_impl(const Gdk::EventKey& event);
  virtual bool key_release_event_impl(const Gdk::EventKey& event);
  virtual bool enter_notify_event_impl(const Gdk::EventCrossing& event);
  virtual bool leave_notify_event_impl(const Gdk::EventCrossing& event);
  virtual bool configure_event_impl(const Gdk::EventConfigure& event);
  virtual bool focus_in_event_impl(const Gdk::EventFocus& event);
  virtual bool focus_out_event_impl(const Gdk::EventFocus& event);
  virtual bool map_event_impl(const Gdk::Event& event);
  virtual bool unmap_event_impl(const Gdk::Event& event);
  virtual bool property_notify_event_impl(const Gdk::EventProperty& event);
  virtual bool selection_clear_event_impl(const Gdk::EventSelection& event);
  virtual bool selection_request_event_impl(const Gdk::EventSelection& event);
  virtual bool selection_notify_event_impl(const Gdk::EventSelection& event);
  virtual bool proximity_in_event_impl(const Gdk::EventProximity& event);
  virtual bool proximity_out_event_impl(const Gdk::EventProximity& event);
  virtual bool visibility_notify_event_impl(const Gdk::EventVisibility& event);
  virtual bool client_event_impl(const Gdk::EventClient& event);
  virtual bool no_expose_event_impl(const Gdk::Event& event);
  virtual void selection_get_impl(SelectionData* data, unsigned int info, unsigned int time);
  virtual void selection_received_impl(const SelectionData& data, unsigned int time);
  virtual void drag_begin_impl(DragContext* context);
  virtual void drag_end_impl(DragContext* context);
  virtual void drag_data_get_impl(DragContext* context, SelectionData* data, unsigned int info,
                                  unsigned int time);
  virtual void drag_data_delete_impl(DragContext* context);
  virtual void drag_leave_impl(DragContext* context, unsigned int time);
  virtual bool drag_motion_impl(DragContext* context, int x, int y, unsigned int time);
  virtual bool drag_drop_impl(DragContext* context, int x, int y, unsigned int time);
  virtual void drag_data_received_impl(DragContext* context, int x, int y,
                                       const SelectionData& data, unsigned int info,
                                       unsigned int time);
  // True means the focus found a place in this widget or one of its children; false lets the
  // parent try its next child.
  virtual bool focus_impl(DirectionType direction);
  // The hooks do nothing at this level, so a direct subclass can leave out the call to the base
  // version. Leaving it out of an `_impl` override instead drops the toolkit's own behaviour.
  virtual void on_show() {}
  virtual void on_hide() {}
  virtual void on_realize() {}
  virtual void on_unrealize() {}
  virtual void on_size_request(Requisition*) {}
  virtual void on_size_allocate(const Allocation&) {}
  virtual void on_state_changed(StateType) {}
  virtual void on_parent_set(Widget*) {}
  virtual void on_style_set(Style*) {}
  virtual void on_grab_focus() {}
  // The false returned by the event hooks means not handled, so a class that overrides none of
  // them does not hold an event back.
  virtual bool on_event(const Gdk::Event&) { return false; }
  virtual bool on_button_press_event(const Gdk::EventButton&) { return false; }
  virtual bool on_button_release_event(const Gdk::EventButton&) { return false; }
  virtual bool on_scroll_event(const Gdk::EventScroll&) { return false; }
  virtual bool on_motion_notify_event(const Gdk::EventMotion&) { return false; }
  virtual bool on_delete_event(const Gdk::Event&) { return false; }
  virtual bool on_expose_event(const Gdk::EventExpose&) { return false; }
  virtual bool on_key_press_event(const Gdk::EventKey&) { return false; }
  virtual bool on_key_release_event(const Gdk::EventKey&) { return false; }
  virtual bool on_enter_notify_event(const Gdk::EventCrossing&) { return false; }
  virtual bool on_leave_notify_event(const Gdk::EventCrossing&) { return false; }
  virtual bool on_configure_event(const Gdk::EventConfigure&) { return false; }
  virtual bool on_focus_in_event(const Gdk::EventFocus&) { return false; }
  virtual bool on_focus_out_event(const Gdk::EventFocus&) { return false; }
  virtual bool on_map_event(const Gdk::Event&) { return false; }
  virtual bool on_unmap_event(const Gdk::Event&) { return false; }
  virtual bool on_property_notify_event(const Gdk::EventProperty&) { return false; }
  virtual bool on_selection_clear_event(const Gdk::EventSelection&) { return false; }
  virtual bool on_selection_request_event(const Gdk::EventSelection&) { return false; }
  virtual bool on_selection_notify_event(const Gdk::EventSelection&) { return false; }
  virtual bool on_proximity_in_event(const Gdk::EventProximity&) { return false; }
  virtual bool on_proximity_out_event(const Gdk::EventProximity&) { return false; }
  virtual bool on_visibility_notify_event(const Gdk::EventVisibility&) { return false; }
  virtual bool on_client_event(const Gdk::EventClient&) { return false; }
  virtual bool on_no_expose_event(const Gdk::Event&) { return false; }
  virtual void on_selection_get(SelectionData*, unsigned int, unsigned int) {}
  virtual void on_selection_received(const SelectionData&, unsigned int) {}
  virtual void on_drag_begin(DragContext*) {}
  virtual void on_drag_end(DragContext*) {}
  virtual void on_drag_data_get(DragContext*, SelectionData*, unsigned int, unsigned int) {}
  virtual void on_drag_data_delete(DragContext*) {}
  virtual void on_drag_leave(DragContext*, unsigned int) {}
  // By returning false the drag hooks claim no drop; a widget that takes drops has to override
  // them, connect slots or rely on drag_dest_set.
  virtual bool on_drag_motion(DragContext*, int, int, unsigned int) { return false; }
  virtual bool on_drag_drop(DragContext*, int, int, unsigned int) { return false; }
  virtual void on_drag_data_received(DragContext*, int, int, const SelectionData&, unsigned int,
                                     unsigned int) {}
  // END GENERATED

 private:
  // Lets the record install destroy_proxy, which is private, and name the protected virtual
  // methods.
  friend class Private::WidgetClass;

  // Hand-written: the destroy sequence runs once per object although the
  // toolkit runs its destroy class function twice (on destroy and again at
  // the last unref). The other proxy functions are instances of the shapes
  // in proxy-dispatch.h, installed by the class record.
  static void destroy_proxy(GtkObject* object);
};

namespace Private {

// The proxy the factory makes for a toolkit-made widget of an unregistered
// type.
class ConcreteWidget : public Widget {
 public:
  // Exists because Widget is abstract: it adds only the destructor, so such a widget behaves as
  // its toolkit class does.
  ConcreteWidget(GtkWidget* widget, GtkWidgetClass* widget_class) : Widget(widget, widget_class) {}
  ~ConcreteWidget() override;
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_WIDGET_H
