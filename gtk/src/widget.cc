#include "orva/gtk/widget.h"

#include <orva/base/private-util.h>
#include <orva/gdk/bitmap.h>
#include <orva/gdk/colormap.h>
#include <orva/gdk/visual.h>
#include <orva/gdk/window.h>
#include <orva/gdk/wrap-cast.h>
#include <orva/gtk/container.h>
#include <orva/gtk/drag-context.h>
#include <orva/gtk/rc-style.h>
#include <orva/gtk/style.h>
#include <orva/gtk/widget-class.h>

#include "marshal.h"
#include "private-util.h"
#include "proxy-dispatch.h"

namespace Orva {
namespace Gtk {

using Gdk::Private::wrap_borrowed;

namespace {

// Set on a toolkit object once its destroy sequence has run: 2.x runs the
// destroy class function on gtk_object_destroy and again at the last unref.
GQuark destroyed_quark_ = 0;
GQuark destroyed_key() {
  return Orva::Private::cached_quark(destroyed_quark_, "__orva_gtk_destroyed");
}

template <class T>
T* wrap_widget(GtkWidget* widget) {
  return widget ? dynamic_cast<T*>(Object::wrap(G_OBJECT(widget))) : nullptr;
}

GtkWidget* gtk_of(const Widget* widget) {
  return widget ? widget->gtk_widget() : nullptr;
}

GdkDragContext* gdk_of(DragContext* context) {
  return context ? context->gdk_drag_context() : nullptr;
}

GtkSelectionData* gtk_of(const SelectionData& data) {
  return const_cast<GtkSelectionData*>(data.gtk_selection_data());
}

// A toolkit copy of the entries: the toolkit reads them during the call only.
template <class SetUp>
void with_toolkit_targets(const std::vector<DragTargetEntry>& targets, const char* function,
                          SetUp set_up) {
  if (targets.empty()) {
    return Private::log_assertion_failed("widget", __LINE__, function, "!targets.empty ()");
  }
  GtkTargetEntry* entries = g_new(GtkTargetEntry, targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    entries[i].target = const_cast<gchar*>(targets[i].target().c_str());
    entries[i].flags = targets[i].flags();
    entries[i].info = targets[i].info();
  }
  set_up(entries, static_cast<gint>(targets.size()));
  g_free(entries);
}

}  // namespace

using Private::call_original;

// Widget is abstract; only subclasses make instances this way.
Widget::Widget()
    : Object(G_OBJECT(g_object_new(Private::WidgetClass::proxy_type(), nullptr)),
             G_OBJECT_CLASS(Private::WidgetClass::original_class())) {}

Widget::Widget(GtkWidget* widget, GtkWidgetClass* widget_class)
    : Object(G_OBJECT(widget), G_OBJECT_CLASS(widget_class)) {}

Widget::~Widget() {}

Private::ConcreteWidget::~ConcreteWidget() {}

void Widget::sink_impl() {
  gtk_object_sink(GTK_OBJECT(g_object()));
}

bool Widget::floating() const {
  return g_object_is_floating(g_object());
}

void Widget::destroy() {
  gtk_object_destroy(GTK_OBJECT(g_object()));
}

void Widget::destroy_proxy(GtkObject* object) {
  Widget* widget = Private::bridged_proxy<Widget>(object);
  if (!widget || g_object_get_qdata(G_OBJECT(object), destroyed_key())) {
    // Before the proxy is attached, and on the toolkit's second run at the
    // last unref, the toolkit's own destroy runs as it would without us.
    return Private::call_toolkit<&GtkObjectClass::destroy>(object);
  }
  g_object_set_qdata(G_OBJECT(object), destroyed_key(), GINT_TO_POINTER(1));
  widget->on_destroy();
  destroy_signal.emit(widget);
  widget->destroy_impl();
}

void Widget::destroy_impl() {
  GtkObjectClass* orig = reinterpret_cast<GtkObjectClass*>(original_class());
  if (!GTK_IS_OBJECT_CLASS(orig)) {
    Private::log_invariant_failed("widget", __LINE__, "void Orva::Gtk::Widget::destroy_impl ()",
                                  "GTK_IS_OBJECT_CLASS (orig)");
  }
  disconnect_native_connections();
  if (orig->destroy) orig->destroy(GTK_OBJECT(g_object()));
}

// Accessors.

void Widget::set_allocation(const Allocation& allocation) {
  gtk_widget()->allocation = *allocation.gtk_allocation();
}

void Widget::set_requisition(const Requisition& requisition) {
  gtk_widget()->requisition = *requisition.gtk_requisition();
}

Gdk::Window* Widget::window() const {
  return wrap_borrowed<Gdk::Window>(gtk_widget()->window);
}

Container* Widget::parent() const {
  return wrap_widget<Container>(gtk_widget()->parent);
}

Container* Widget::toplevel_container() const {
  return wrap_widget<Container>(gtk_widget_get_toplevel(gtk_widget()));
}

Gdk::Colormap* Widget::colormap() const {
  return wrap_borrowed<Gdk::Colormap>(gtk_widget_get_colormap(gtk_widget()));
}

Gdk::Visual* Widget::visual() const {
  return Gdk::Visual::view(gtk_widget_get_visual(gtk_widget()));
}

Style* Widget::style() {
  return wrap_borrowed<Style>(gtk_widget()->style);
}
const Style* Widget::style() const {
  return wrap_borrowed<Style>(gtk_widget()->style);
}

std::string Widget::name() const {
  const gchar* name = gtk_widget_get_name(gtk_widget());
  return name ? name : "";
}

int Widget::events() const {
  return gtk_widget_get_events(gtk_widget());
}

GdkExtensionMode Widget::extension_events() const {
  return gtk_widget_get_extension_events(gtk_widget());
}

void Widget::get_pointer(int* x, int* y) const {
  gtk_widget_get_pointer(gtk_widget(), x, y);
}

bool Widget::contained_by(Container* container) const {
  return container && gtk_widget_is_ancestor(gtk_widget(), container->gtk_widget());
}

bool Widget::intersect(const Gdk::Rectangle& area, Gdk::Rectangle* intersection) {
  return gtk_widget_intersect(gtk_widget(), area.gdk_rectangle(),
                              intersection ? intersection->gdk_rectangle() : nullptr);
}

bool Widget::event(const Gdk::Event& event) {
  return gtk_widget_event(gtk_widget(), const_cast<GdkEvent*>(event.gdk_event()));
}

// Forwarding.

void Widget::show() {
  gtk_widget_show(gtk_widget());
}
void Widget::show_now() {
  gtk_widget_show_now(gtk_widget());
}
void Widget::show_all() {
  gtk_widget_show_all(gtk_widget());
}
void Widget::hide() {
  gtk_widget_hide(gtk_widget());
}
void Widget::hide_all() {
  gtk_widget_hide_all(gtk_widget());
}
void Widget::map() {
  gtk_widget_map(gtk_widget());
}
void Widget::unmap() {
  gtk_widget_unmap(gtk_widget());
}
void Widget::realize() {
  gtk_widget_realize(gtk_widget());
}
void Widget::unrealize() {
  gtk_widget_unrealize(gtk_widget());
}
void Widget::queue_draw() {
  gtk_widget_queue_draw(gtk_widget());
}
void Widget::queue_draw_area(int x, int y, int width, int height) {
  gtk_widget_queue_draw_area(gtk_widget(), x, y, width, height);
}
void Widget::queue_clear() {
  gtk_widget_queue_clear(gtk_widget());
}
void Widget::queue_clear_area(int x, int y, int width, int height) {
  gtk_widget_queue_clear_area(gtk_widget(), x, y, width, height);
}
void Widget::queue_resize() {
  gtk_widget_queue_resize(gtk_widget());
}
void Widget::draw(const Gdk::Rectangle& area) {
  gtk_widget_draw(gtk_widget(), area.gdk_rectangle());
}
void Widget::size_request(Requisition& requisition) {
  gtk_widget_size_request(gtk_widget(), requisition.gtk_requisition());
}
void Widget::get_child_requisition(Requisition& requisition) {
  gtk_widget_get_child_requisition(gtk_widget(), requisition.gtk_requisition());
}
void Widget::size_allocate(const Allocation& allocation) {
  gtk_widget_size_allocate(gtk_widget(), const_cast<GtkAllocation*>(allocation.gtk_allocation()));
}

// 2.x has no gtk_widget_popup. Its effect was: realize, move the widget's
// own window to (x, y), show. A toplevel window is moved through the window
// manager protocol instead, since showing it would undo a raw move.
void Widget::popup(int x, int y) {
  GtkWidget* widget = gtk_widget();
  if (gtk_widget_get_visible(widget)) return;
  if (GTK_IS_WINDOW(widget)) {
    gtk_window_move(GTK_WINDOW(widget), x, y);
  } else {
    gtk_widget_realize(widget);
    if (gtk_widget_get_has_window(widget)) gdk_window_move(widget->window, x, y);
  }
  gtk_widget_show(widget);
}

void Widget::grab_focus() {
  gtk_widget_grab_focus(gtk_widget());
}
void Widget::grab_default() {
  gtk_widget_grab_default(gtk_widget());
}
void Widget::set_name(const std::string& name) {
  gtk_widget_set_name(gtk_widget(), name.c_str());
}
void Widget::set_name(const char* name) {
  gtk_widget_set_name(gtk_widget(), name);
}
void Widget::set_state(StateType state) {
  gtk_widget_set_state(gtk_widget(), static_cast<GtkStateType>(state));
}
void Widget::set_sensitive(bool sensitive) {
  gtk_widget_set_sensitive(gtk_widget(), sensitive);
}
void Widget::set_app_paintable(bool app_paintable) {
  gtk_widget_set_app_paintable(gtk_widget(), app_paintable);
}
void Widget::set_uposition(int x, int y) {
  gtk_widget_set_uposition(gtk_widget(), x, y);
}
void Widget::set_usize(int width, int height) {
  gtk_widget_set_usize(gtk_widget(), width, height);
}
void Widget::set_events(unsigned int events) {
  gtk_widget_set_events(gtk_widget(), static_cast<gint>(events));
}
void Widget::add_events(unsigned int events) {
  gtk_widget_add_events(gtk_widget(), static_cast<gint>(events));
}
void Widget::set_extension_events(unsigned int mode) {
  gtk_widget_set_extension_events(gtk_widget(), static_cast<GdkExtensionMode>(mode));
}
void Widget::ensure_style() {
  gtk_widget_ensure_style(gtk_widget());
}
void Widget::restore_default_style() {
  gtk_widget_restore_default_style(gtk_widget());
}
void Widget::shape_combine_mask(Gdk::Bitmap* mask, int x, int y) {
  gtk_widget_shape_combine_mask(gtk_widget(), mask ? mask->gdk_bitmap() : nullptr, x, y);
}
void Widget::grab_add() {
  gtk_grab_add(gtk_widget());
}
void Widget::grab_remove() {
  gtk_grab_remove(gtk_widget());
}

bool Widget::selection_owner_set(GdkAtom selection, unsigned int time) {
  return gtk_selection_owner_set(gtk_widget(), selection, time);
}
void Widget::selection_add_target(GdkAtom selection, GdkAtom target, unsigned int info) {
  gtk_selection_add_target(gtk_widget(), selection, target, info);
}
bool Widget::selection_convert(GdkAtom selection, GdkAtom target, unsigned int time) {
  return gtk_selection_convert(gtk_widget(), selection, target, time);
}
void Widget::selection_remove_all() {
  gtk_selection_remove_all(gtk_widget());
}

void Widget::drag_get_data(DragContext* context, GdkAtom target, unsigned int time) {
  gtk_drag_get_data(gtk_widget(), gdk_of(context), target, time);
}
void Widget::drag_highlight() {
  gtk_drag_highlight(gtk_widget());
}
void Widget::drag_unhighlight() {
  gtk_drag_unhighlight(gtk_widget());
}
void Widget::drag_dest_unset() {
  gtk_drag_dest_unset(gtk_widget());
}
void Widget::drag_source_unset() {
  gtk_drag_source_unset(gtk_widget());
}
void Widget::drag_dest_set_proxy(Gdk::Window* proxy_window, Gdk::DragProtocol protocol,
                                 bool use_coordinates) {
  gtk_drag_dest_set_proxy(gtk_widget(), proxy_window ? proxy_window->gdk_window() : nullptr,
                          static_cast<GdkDragProtocol>(protocol), use_coordinates);
}

void Widget::drag_dest_set(unsigned int flags, const std::vector<DragTargetEntry>& targets,
                           unsigned int actions) {
  with_toolkit_targets(
      targets,
      "void Orva::Gtk::Widget::drag_dest_set (unsigned int, const std::vector<DragTargetEntry> &, "
      "unsigned int)",
      [&](GtkTargetEntry* entries, gint count) {
        gtk_drag_dest_set(gtk_widget(), static_cast<GtkDestDefaults>(flags), entries, count,
                          static_cast<GdkDragAction>(actions));
      });
}

void Widget::drag_source_set(unsigned int button_mask, const std::vector<DragTargetEntry>& targets,
                             unsigned int actions) {
  with_toolkit_targets(
      targets,
      "void Orva::Gtk::Widget::drag_source_set (unsigned int, const std::vector<DragTargetEntry> "
      "&, unsigned int)",
      [&](GtkTargetEntry* entries, gint count) {
        gtk_drag_source_set(gtk_widget(), static_cast<GdkModifierType>(button_mask), entries, count,
                            static_cast<GdkDragAction>(actions));
      });
}

void Widget::set_style(Style* style) {
  gtk_widget_set_style(gtk_widget(), style ? style->gtk_style() : nullptr);
  if (style) style->sink();
}

void Widget::modify_style(RcStyle* style) {
  gtk_widget_modify_style(gtk_widget(), style ? style->gtk_rc_style() : nullptr);
  if (style) style->sink();
}

// The toolkit has no "no colormap"; a null one is refused rather than
// dereferenced.
void Widget::set_colormap(Gdk::Colormap* colormap) {
  if (!colormap) {
    return Private::log_assertion_failed("widget", __LINE__,
                                         "void Orva::Gtk::Widget::set_colormap (Gdk::Colormap *)",
                                         "colormap != 0");
  }
  gtk_widget_set_colormap(gtk_widget(), colormap->gdk_colormap());
  colormap->sink();
}

void Widget::push_colormap(Gdk::Colormap* colormap) {
  if (!colormap) {
    return Private::log_assertion_failed(
        "widget", __LINE__, "static void Orva::Gtk::Widget::push_colormap (Gdk::Colormap *)",
        "colormap != 0");
  }
  gtk_widget_push_colormap(colormap->gdk_colormap());
  colormap->sink();
}
void Widget::pop_colormap() {
  gtk_widget_pop_colormap();
}
void Widget::push_composite_child() {
  gtk_widget_push_composite_child();
}
void Widget::pop_composite_child() {
  gtk_widget_pop_composite_child();
}

Widget* Widget::grab_get_current() {
  return wrap_widget<Widget>(gtk_grab_get_current());
}

Widget* Widget::event_widget(const Gdk::Event& event) {
  return wrap_widget<Widget>(gtk_get_event_widget(const_cast<GdkEvent*>(event.gdk_event())));
}

void Widget::set_parent(Container* parent) {
  g_object_ref(g_object());
  if (Container* current = this->parent()) current->remove(this);
  if (parent) parent->add(this);
  g_object_unref(g_object());
}

void Widget::set_window(Gdk::Window* window) {
  GdkWindow* new_window = window ? window->gdk_window() : nullptr;
  GtkWidget* widget = gtk_widget();
  if (new_window == widget->window) return;
  if (widget->window) g_object_unref(widget->window);
  widget->window = new_window;
  if (new_window) g_object_ref(new_window);
}

// Default behaviour of the bridged class functions: the original class's.

void Widget::map_impl() {
  call_original<&GtkWidgetClass::map>(this, gtk_widget());
}
void Widget::unmap_impl() {
  call_original<&GtkWidgetClass::unmap>(this, gtk_widget());
}
void Widget::show_all_impl() {
  call_original<&GtkWidgetClass::show_all>(this, gtk_widget());
}
void Widget::hide_all_impl() {
  call_original<&GtkWidgetClass::hide_all>(this, gtk_widget());
}
void Widget::show_impl() {
  call_original<&GtkWidgetClass::show>(this, gtk_widget());
}
void Widget::hide_impl() {
  call_original<&GtkWidgetClass::hide>(this, gtk_widget());
}
void Widget::realize_impl() {
  call_original<&GtkWidgetClass::realize>(this, gtk_widget());
}
void Widget::unrealize_impl() {
  call_original<&GtkWidgetClass::unrealize>(this, gtk_widget());
}
void Widget::size_request_impl(Requisition* requisition) {
  call_original<&GtkWidgetClass::size_request>(
      this, gtk_widget(), requisition ? requisition->gtk_requisition() : nullptr);
}
void Widget::size_allocate_impl(const Allocation& allocation) {
  call_original<&GtkWidgetClass::size_allocate>(
      this, gtk_widget(), const_cast<GtkAllocation*>(allocation.gtk_allocation()));
}
void Widget::state_changed_impl(StateType previous_state) {
  call_original<&GtkWidgetClass::state_changed>(this, gtk_widget(),
                                                static_cast<GtkStateType>(previous_state));
}
void Widget::parent_set_impl(Widget* previous_parent) {
  call_original<&GtkWidgetClass::parent_set>(this, gtk_widget(), gtk_of(previous_parent));
}
void Widget::style_set_impl(Style* previous_style) {
  call_original<&GtkWidgetClass::style_set>(this, gtk_widget(),
                                            previous_style ? previous_style->gtk_style() : nullptr);
}
void Widget::grab_focus_impl() {
  call_original<&GtkWidgetClass::grab_focus>(this, gtk_widget());
}

namespace {

template <class View>
auto gdk_of(const View& event) {
  return const_cast<typename View::GdkRecord*>(event.gdk_record());
}
GdkEvent* gdk_of(const Gdk::Event& event) {
  return const_cast<GdkEvent*>(event.gdk_event());
}
GdkEventAny* any_of(const Gdk::Event& event) {
  return &gdk_of(event)->any;
}

}  // namespace

#define ORVA_GTK_EVENT_IMPL(name, View, to_gdk)                                              \
  bool Widget::name##_impl(const View& event) {                                              \
    return call_original<&GtkWidgetClass::name>(this, gtk_widget(), to_gdk(event)) != FALSE; \
  }
ORVA_GTK_EVENT_IMPL(event, Gdk::Event, gdk_of)
ORVA_GTK_EVENT_IMPL(button_press_event, Gdk::EventButton, gdk_of)
ORVA_GTK_EVENT_IMPL(button_release_event, Gdk::EventButton, gdk_of)
ORVA_GTK_EVENT_IMPL(scroll_event, Gdk::EventScroll, gdk_of)
ORVA_GTK_EVENT_IMPL(motion_notify_event, Gdk::EventMotion, gdk_of)
ORVA_GTK_EVENT_IMPL(delete_event, Gdk::Event, any_of)
ORVA_GTK_EVENT_IMPL(expose_event, Gdk::EventExpose, gdk_of)
ORVA_GTK_EVENT_IMPL(key_press_event, Gdk::EventKey, gdk_of)
ORVA_GTK_EVENT_IMPL(key_release_event, Gdk::EventKey, gdk_of)
ORVA_GTK_EVENT_IMPL(enter_notify_event, Gdk::EventCrossing, gdk_of)
ORVA_GTK_EVENT_IMPL(leave_notify_event, Gdk::EventCrossing, gdk_of)
ORVA_GTK_EVENT_IMPL(configure_event, Gdk::EventConfigure, gdk_of)
ORVA_GTK_EVENT_IMPL(focus_in_event, Gdk::EventFocus, gdk_of)
ORVA_GTK_EVENT_IMPL(focus_out_event, Gdk::EventFocus, gdk_of)
ORVA_GTK_EVENT_IMPL(map_event, Gdk::Event, any_of)
ORVA_GTK_EVENT_IMPL(unmap_event, Gdk::Event, any_of)
ORVA_GTK_EVENT_IMPL(property_notify_event, Gdk::EventProperty, gdk_of)
ORVA_GTK_EVENT_IMPL(selection_clear_event, Gdk::EventSelection, gdk_of)
ORVA_GTK_EVENT_IMPL(selection_request_event, Gdk::EventSelection, gdk_of)
ORVA_GTK_EVENT_IMPL(selection_notify_event, Gdk::EventSelection, gdk_of)
ORVA_GTK_EVENT_IMPL(proximity_in_event, Gdk::EventProximity, gdk_of)
ORVA_GTK_EVENT_IMPL(proximity_out_event, Gdk::EventProximity, gdk_of)
ORVA_GTK_EVENT_IMPL(visibility_notify_event, Gdk::EventVisibility, gdk_of)
ORVA_GTK_EVENT_IMPL(client_event, Gdk::EventClient, gdk_of)
ORVA_GTK_EVENT_IMPL(no_expose_event, Gdk::Event, any_of)
#undef ORVA_GTK_EVENT_IMPL

void Widget::selection_get_impl(SelectionData* data, unsigned int info, unsigned int time) {
  call_original<&GtkWidgetClass::selection_get>(
      this, gtk_widget(), data ? data->gtk_selection_data() : nullptr, info, time);
}
void Widget::selection_received_impl(const SelectionData& data, unsigned int time) {
  call_original<&GtkWidgetClass::selection_received>(this, gtk_widget(), gtk_of(data), time);
}
void Widget::drag_begin_impl(DragContext* context) {
  call_original<&GtkWidgetClass::drag_begin>(this, gtk_widget(), gdk_of(context));
}
void Widget::drag_end_impl(DragContext* context) {
  call_original<&GtkWidgetClass::drag_end>(this, gtk_widget(), gdk_of(context));
}
void Widget::drag_data_get_impl(DragContext* context, SelectionData* data, unsigned int info,
                                unsigned int time) {
  call_original<&GtkWidgetClass::drag_data_get>(
      this, gtk_widget(), gdk_of(context), data ? data->gtk_selection_data() : nullptr, info, time);
}
void Widget::drag_data_delete_impl(DragContext* context) {
  call_original<&GtkWidgetClass::drag_data_delete>(this, gtk_widget(), gdk_of(context));
}
void Widget::drag_leave_impl(DragContext* context, unsigned int time) {
  call_original<&GtkWidgetClass::drag_leave>(this, gtk_widget(), gdk_of(context), time);
}
bool Widget::drag_motion_impl(DragContext* context, int x, int y, unsigned int time) {
  return call_original<&GtkWidgetClass::drag_motion>(this, gtk_widget(), gdk_of(context), x, y,
                                                     time) != FALSE;
}
bool Widget::drag_drop_impl(DragContext* context, int x, int y, unsigned int time) {
  return call_original<&GtkWidgetClass::drag_drop>(this, gtk_widget(), gdk_of(context), x, y,
                                                   time) != FALSE;
}
void Widget::drag_data_received_impl(DragContext* context, int x, int y, const SelectionData& data,
                                     unsigned int info, unsigned int time) {
  call_original<&GtkWidgetClass::drag_data_received>(this, gtk_widget(), gdk_of(context), x, y,
                                                     gtk_of(data), info, time);
}

// Signals.

const Signal0<void> Widget::destroy_signal;

#define ORVA_GTK_SIGNAL(name, marshal_function) \
  decltype(Widget::name##_signal) Widget::name##_signal(#name, Private::marshal_function);
ORVA_GTK_SIGNAL(show, slot0_void_callback)
ORVA_GTK_SIGNAL(hide, slot0_void_callback)
ORVA_GTK_SIGNAL(realize, slot0_void_callback)
ORVA_GTK_SIGNAL(unrealize, slot0_void_callback)
ORVA_GTK_SIGNAL(grab_focus, slot0_void_callback)
ORVA_GTK_SIGNAL(size_request, slot1_void_requisitionptr_callback)
ORVA_GTK_SIGNAL(size_allocate, slot1_void_allocation_callback)
ORVA_GTK_SIGNAL(state_changed, slot1_void_statetype_callback)
ORVA_GTK_SIGNAL(parent_set, slot1_void_widget_callback)
ORVA_GTK_SIGNAL(style_set, slot1_void_style_callback)
ORVA_GTK_SIGNAL(event, slot1_bool_event_callback)
ORVA_GTK_SIGNAL(button_press_event, slot1_bool_buttonevent_callback)
ORVA_GTK_SIGNAL(button_release_event, slot1_bool_buttonevent_callback)
ORVA_GTK_SIGNAL(scroll_event, slot1_bool_scrollevent_callback)
ORVA_GTK_SIGNAL(motion_notify_event, slot1_bool_motionevent_callback)
ORVA_GTK_SIGNAL(delete_event, slot1_bool_event_callback)
ORVA_GTK_SIGNAL(expose_event, slot1_bool_exposeevent_callback)
ORVA_GTK_SIGNAL(key_press_event, slot1_bool_keyevent_callback)
ORVA_GTK_SIGNAL(key_release_event, slot1_bool_keyevent_callback)
ORVA_GTK_SIGNAL(enter_notify_event, slot1_bool_crossingevent_callback)
ORVA_GTK_SIGNAL(leave_notify_event, slot1_bool_crossingevent_callback)
ORVA_GTK_SIGNAL(configure_event, slot1_bool_configureevent_callback)
ORVA_GTK_SIGNAL(focus_in_event, slot1_bool_focusevent_callback)
ORVA_GTK_SIGNAL(focus_out_event, slot1_bool_focusevent_callback)
ORVA_GTK_SIGNAL(map_event, slot1_bool_event_callback)
ORVA_GTK_SIGNAL(unmap_event, slot1_bool_event_callback)
ORVA_GTK_SIGNAL(property_notify_event, slot1_bool_propertyevent_callback)
ORVA_GTK_SIGNAL(selection_clear_event, slot1_bool_selectionevent_callback)
ORVA_GTK_SIGNAL(selection_request_event, slot1_bool_selectionevent_callback)
ORVA_GTK_SIGNAL(selection_notify_event, slot1_bool_selectionevent_callback)
ORVA_GTK_SIGNAL(proximity_in_event, slot1_bool_proximityevent_callback)
ORVA_GTK_SIGNAL(proximity_out_event, slot1_bool_proximityevent_callback)
ORVA_GTK_SIGNAL(visibility_notify_event, slot1_bool_visibilityevent_callback)
ORVA_GTK_SIGNAL(client_event, slot1_bool_clientevent_callback)
ORVA_GTK_SIGNAL(no_expose_event, slot1_bool_event_callback)
ORVA_GTK_SIGNAL(selection_get, slot3_void_selectiondata_uint_uint_callback)
ORVA_GTK_SIGNAL(selection_received, slot2_void_constselectiondata_uint_callback)
ORVA_GTK_SIGNAL(drag_begin, slot1_void_dragcontext_callback)
ORVA_GTK_SIGNAL(drag_end, slot1_void_dragcontext_callback)
ORVA_GTK_SIGNAL(drag_data_get, slot4_void_dragcontext_selectiondata_uint_uint_callback)
ORVA_GTK_SIGNAL(drag_data_delete, slot1_void_dragcontext_callback)
ORVA_GTK_SIGNAL(drag_leave, slot2_void_dragcontext_uint_callback)
ORVA_GTK_SIGNAL(drag_motion, slot4_bool_dragcontext_int_int_uint_callback)
ORVA_GTK_SIGNAL(drag_drop, slot4_bool_dragcontext_int_int_uint_callback)
ORVA_GTK_SIGNAL(drag_data_received, slot6_void_dragcontext_int_int_selectiondata_uint_uint_callback)
#undef ORVA_GTK_SIGNAL

SignalProxy<Signal0<void>> Widget::sig_destroy() {
  return {this, &destroy_signal};
}

#define ORVA_GTK_ACCESSOR(name)                       \
  auto Widget::sig_##name()->decltype(sig_##name()) { \
    return {this, &name##_signal};                    \
  }
ORVA_GTK_ACCESSOR(show)
ORVA_GTK_ACCESSOR(hide)
ORVA_GTK_ACCESSOR(realize)
ORVA_GTK_ACCESSOR(unrealize)
ORVA_GTK_ACCESSOR(grab_focus)
ORVA_GTK_ACCESSOR(size_request)
ORVA_GTK_ACCESSOR(size_allocate)
ORVA_GTK_ACCESSOR(state_changed)
ORVA_GTK_ACCESSOR(parent_set)
ORVA_GTK_ACCESSOR(style_set)
ORVA_GTK_ACCESSOR(event)
ORVA_GTK_ACCESSOR(button_press_event)
ORVA_GTK_ACCESSOR(button_release_event)
ORVA_GTK_ACCESSOR(scroll_event)
ORVA_GTK_ACCESSOR(motion_notify_event)
ORVA_GTK_ACCESSOR(delete_event)
ORVA_GTK_ACCESSOR(expose_event)
ORVA_GTK_ACCESSOR(key_press_event)
ORVA_GTK_ACCESSOR(key_release_event)
ORVA_GTK_ACCESSOR(enter_notify_event)
ORVA_GTK_ACCESSOR(leave_notify_event)
ORVA_GTK_ACCESSOR(configure_event)
ORVA_GTK_ACCESSOR(focus_in_event)
ORVA_GTK_ACCESSOR(focus_out_event)
ORVA_GTK_ACCESSOR(map_event)
ORVA_GTK_ACCESSOR(unmap_event)
ORVA_GTK_ACCESSOR(property_notify_event)
ORVA_GTK_ACCESSOR(selection_clear_event)
ORVA_GTK_ACCESSOR(selection_request_event)
ORVA_GTK_ACCESSOR(selection_notify_event)
ORVA_GTK_ACCESSOR(proximity_in_event)
ORVA_GTK_ACCESSOR(proximity_out_event)
ORVA_GTK_ACCESSOR(visibility_notify_event)
ORVA_GTK_ACCESSOR(client_event)
ORVA_GTK_ACCESSOR(no_expose_event)
ORVA_GTK_ACCESSOR(selection_get)
ORVA_GTK_ACCESSOR(selection_received)
ORVA_GTK_ACCESSOR(drag_begin)
ORVA_GTK_ACCESSOR(drag_end)
ORVA_GTK_ACCESSOR(drag_data_get)
ORVA_GTK_ACCESSOR(drag_data_delete)
ORVA_GTK_ACCESSOR(drag_leave)
ORVA_GTK_ACCESSOR(drag_motion)
ORVA_GTK_ACCESSOR(drag_drop)
ORVA_GTK_ACCESSOR(drag_data_received)
#undef ORVA_GTK_ACCESSOR

}  // namespace Gtk
}  // namespace Orva
