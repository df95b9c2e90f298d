/*
 * Implements the C++ side of GtkWidget. The forwarding methods unwrap their arguments, call the
 * toolkit and wrap what comes back. Calls also arrive from the toolkit through the bridged class
 * functions, and the *_impl methods pass those on to the original class. Destruction has its own
 * route through destroy_proxy, which runs the handler, the signal and the default one time per
 * widget. The stacks of pushed colormaps and styles are shared by the whole process and not
 * locked, so pushes and pops must be balanced, innermost first.
 */
#include "orva/gtk/widget.h"

#include <orva/base/private-util.h>
#include <orva/gdk/bitmap.h>
#include <orva/gdk/colormap.h>
#include <orva/gdk/drag-context-class.h>
#include <orva/gdk/visual.h>
#include <orva/gdk/window.h>
#include <orva/gdk/wrap-cast.h>
#include <orva/gtk/container.h>
#include <orva/gtk/drag-context.h>
#include <orva/gtk/rc-style.h>
#include <orva/gtk/style-class.h>
#include <orva/gtk/style.h>
#include <orva/gtk/widget-class.h>

#include "marshal.h"
#include "private-util.h"
#include "proxy-dispatch.h"
#include "pushed-style.h"

namespace Orva {
namespace Gtk {

using Gdk::Private::wrap_borrowed;

namespace {

// Set on a toolkit object once its destroy sequence has run: 2.x runs the
// destroy class function on gtk_object_destroy and again at the last unref.
GQuark destroyed_quark_ = 0;
// GLib does not hand out 0 as a quark, which lets a zero in the static mean that the name has not
// been looked up yet.
GQuark destroyed_key() {
  return Orva::Private::cached_quark(destroyed_quark_, "__orva_gtk_destroyed");
}

// The resource style given to modify_style, kept alive on the widget.
GQuark modified_style_quark_ = 0;
// Names the data slot in which modify_style keeps its reference. A slot holds one value, so a
// widget keeps at most one such style alive.
GQuark modified_style_key() {
  return Orva::Private::cached_quark(modified_style_quark_, "__orva_gtk_modified_style");
}

// One reference per colormap pushed through push_colormap, innermost last.
std::vector<GdkColormap*>& pushed_colormaps() {
  // A function-local static is built at first use, so the stack exists even when it is needed
  // while other static objects are still being set up.
  static std::vector<GdkColormap*> stack;
  return stack;
}

// One reference per style pushed through push_style, innermost last.
std::vector<GtkStyle*>& pushed_styles() {
  // Unlike the colormaps, which the toolkit stacks as well, this is the only record of pushed
  // styles; apply_pushed_style reads its top.
  static std::vector<GtkStyle*> stack;
  return stack;
}

template <class T>
T* wrap_widget(GtkWidget* widget) {
  return Gdk::Private::wrap_cast<T>(widget);
}

// Lets the drag calls take a null context, which is passed on as null instead of being
// dereferenced.
GdkDragContext* gdk_of(DragContext* context) {
  return context ? context->gdk_drag_context() : nullptr;
}

// A toolkit copy of the entries: the toolkit reads them during the call only.
template <class SetUp>
void with_toolkit_targets(const std::vector<DragTargetEntry>& targets, const char* function,
                          SetUp set_up) {
  // An empty list is logged and refused before set_up runs, so the widget's earlier drag settings
  // stay as they were.
  if (targets.empty()) {
    return Orva::Private::log_assertion_failed(Private::log_domain, "widget", __LINE__, function,
                                               "!targets.empty ()");
  }
  // g_new does not clear the memory, so the loop must fill all three fields of each entry.
  GtkTargetEntry* entries = g_new(GtkTargetEntry, targets.size());
  for (std::size_t i = 0; i < targets.size(); ++i) {
    // The name is borrowed, not duplicated: the const_cast only satisfies the C field's type, and
    // freeing the array leaves the string alone. The targets must stay unchanged until set_up has
    // returned.
    entries[i].target = const_cast<gchar*>(targets[i].target().c_str());
    entries[i].flags = targets[i].flags();
    entries[i].info = targets[i].info();
  }
  set_up(entries, static_cast<gint>(targets.size()));
  g_free(entries);
}

}  // namespace

// 2.x has no pushed styles: widgets of the proxy types made while one is
// pushed are given it as they are constructed, as the toolkit gave it to
// new widgets.
void Private::apply_pushed_style(GtkWidget* widget) {
  // Only the innermost style counts: with one style pushed and then a second, new widgets get the
  // second, and the first again after one pop_style. With an empty stack the widget keeps the
  // style it already has.
  if (!pushed_styles().empty()) gtk_widget_set_style(widget, pushed_styles().back());
}

// Widget is abstract; only subclasses make instances this way.
Widget::Widget()
    : Object(G_OBJECT(g_object_new(Private::WidgetClass::proxy_type(), nullptr)),
             G_OBJECT_CLASS(Private::WidgetClass::original_class())) {}

// Takes the class along with the instance, so that a derived wrapper can supply its own original
// class instead of the plain widget's.
Widget::Widget(GtkWidget* widget, GtkWidgetClass* widget_class)
    : Object(G_OBJECT(widget), G_OBJECT_CLASS(widget_class)) {}

Widget::~Widget() {}

Private::ConcreteWidget::~ConcreteWidget() {}

void Widget::sink_impl() {
  // gtk_object_sink drops the floating reference without adding one, unlike g_object_ref_sink.
  // Whoever wants to keep the widget must hold a reference of its own by now, or the widget is
  // finalized here.
  gtk_object_sink(GTK_OBJECT(g_object()));
}

bool Widget::floating() const {
  return g_object_is_floating(g_object());
}

void Widget::destroy() {
  // gtk_object_destroy leads to the destroy class function, and so to destroy_proxy. It breaks the
  // widget's ties to the rest of the toolkit; the memory goes only with the last reference.
  gtk_object_destroy(GTK_OBJECT(g_object()));
}

void Widget::destroy_proxy(GtkObject* object) {
  Widget* widget = Private::bridged_proxy<Widget>(object);
  if (!widget || g_object_get_qdata(G_OBJECT(object), destroyed_key())) {
    // Before the proxy is attached, and on the toolkit's second run at the
    // last unref, the toolkit's own destroy runs as it would without us.
    return Private::call_toolkit<&GtkObjectClass::destroy>(object);
  }
  // Marked before any handler runs, so that a nested call made from on_destroy or a connected slot
  // takes the toolkit branch above instead of running the handlers again. The value 1 is just a
  // non-null mark and needs no release.
  g_object_set_qdata(G_OBJECT(object), destroyed_key(), GINT_TO_POINTER(1));
  // The handler and the connected slots come before the default, because destroy_impl disconnects
  // and tears down the widget they may still want to look at.
  widget->on_destroy();
  destroy_signal.emit(widget);
  widget->destroy_impl();
}

void Widget::destroy_impl() {
  // Uses the original class, since the destroy slot of the proxy class holds destroy_proxy. The
  // cast works because a GObject class structure begins with its parent's, so a widget class can
  // be read as a GtkObjectClass.
  GtkObjectClass* orig = reinterpret_cast<GtkObjectClass*>(original_class());
  if (!GTK_IS_OBJECT_CLASS(orig)) {
    Orva::Private::log_invariant_failed(Private::log_domain, "widget", __LINE__,
                                        "void Orva::Gtk::Widget::destroy_impl ()",
                                        "GTK_IS_OBJECT_CLASS (orig)");
  }
  // Native connections are dropped before the toolkit's teardown starts, not during it.
  disconnect_native_connections();
  if (orig->destroy) orig->destroy(GTK_OBJECT(g_object()));
}

// Accessors.

void Widget::set_allocation(const Allocation& allocation) {
  // A plain copy into the widget's field: no signal is emitted and neither the window nor any
  // child is moved. size_allocate is the call that does this through the toolkit.
  gtk_widget()->allocation = *allocation.gtk_allocation();
}

void Widget::set_requisition(const Requisition& requisition) {
  // Like set_allocation, this only overwrites the field. No resize is queued, so the layout does
  // not follow until something else asks for one.
  gtk_widget()->requisition = *requisition.gtk_requisition();
}

Gdk::Window* Widget::window() const {
  // The field is null until the widget is realized. A widget without a window of its own has its
  // parent's window here, so acting on the result can affect the parent.
  return wrap_borrowed<Gdk::Window>(gtk_widget()->window);
}

Container* Widget::parent() const {
  // set_parent relies on a null result to tell that the widget has no parent.
  return wrap_widget<Container>(gtk_widget()->parent);
}

Container* Widget::toplevel_container() const {
  // The toolkit climbs to the topmost ancestor, which for an unparented widget is the widget
  // itself, so the result need not be a window.
  return wrap_widget<Container>(gtk_widget_get_toplevel(gtk_widget()));
}

Gdk::Colormap* Widget::colormap() const {
  return wrap_borrowed<Gdk::Colormap>(gtk_widget_get_colormap(gtk_widget()));
}

Gdk::Visual* Widget::visual() const {
  return Gdk::Visual::view(gtk_widget_get_visual(gtk_widget()));
}

Style* Widget::style() {
  // Returns the style as it stands at the moment. ensure_style is the call that makes the toolkit
  // look up the proper one first.
  return wrap_borrowed<Style>(gtk_widget()->style);
}
const Style* Widget::style() const {
  return wrap_borrowed<Style>(gtk_widget()->style);
}

std::string Widget::name() const {
  // Without a name of its own a widget reports its type name. The null check is there because
  // building a std::string from a null pointer is undefined.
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
  // Counts ancestors at any depth, not just the direct parent. A null container gives false
  // without asking the toolkit.
  return container && gtk_widget_is_ancestor(gtk_widget(), container->gtk_widget());
}

bool Widget::intersect(const Gdk::Rectangle& area, Gdk::Rectangle* intersection) {
  // The area is compared with the widget's allocation. Pass a null intersection when only the yes
  // or no matters.
  return gtk_widget_intersect(gtk_widget(), area.gdk_rectangle(),
                              intersection ? intersection->gdk_rectangle() : nullptr);
}

bool Widget::event(const Gdk::Event& event) {
  // The const_cast is needed because the C function takes a non-const event, so handlers receive
  // the caller's own event and not a copy.
  return gtk_widget_event(gtk_widget(), const_cast<GdkEvent*>(event.gdk_event()));
}

// Forwarding.

void Widget::show() {
  // This and the calls below use the public toolkit functions instead of the *_impl methods. That
  // way the toolkit's state checks and signals take place, and the bridged class functions are
  // reached from there.
  gtk_widget_show(gtk_widget());
}
void Widget::show_now() {
  // For a toplevel window that is not yet mapped, the toolkit runs the main loop until it is, so
  // other handlers may run before this returns.
  gtk_widget_show_now(gtk_widget());
}
void Widget::show_all() {
  gtk_widget_show_all(gtk_widget());
}
void Widget::hide() {
  gtk_widget_hide(gtk_widget());
}
void Widget::hide_all() {
  // Children are hidden one by one as well, so a later show brings back only the container;
  // show_all is the counterpart.
  gtk_widget_hide_all(gtk_widget());
}
void Widget::map() {
  // Meant for widget implementations. The toolkit realizes the widget first if that has not
  // happened, as there must be a window to map.
  gtk_widget_map(gtk_widget());
}
void Widget::unmap() {
  gtk_widget_unmap(gtk_widget());
}
void Widget::realize() {
  // The widget should already sit inside a toplevel window, because its GDK window is created
  // below its parent's. Ancestors are realized first.
  gtk_widget_realize(gtk_widget());
}
void Widget::unrealize() {
  // The widget gives up its window here, so a pointer obtained from window() earlier no longer
  // belongs to it.
  gtk_widget_unrealize(gtk_widget());
}
void Widget::queue_draw() {
  // Only marks the area as invalid. The drawing follows later from the main loop, as an expose
  // event.
  gtk_widget_queue_draw(gtk_widget());
}
void Widget::queue_draw_area(int x, int y, int width, int height) {
  gtk_widget_queue_draw_area(gtk_widget(), x, y, width, height);
}
void Widget::queue_clear() {
  // In 2.x this has the same effect as queue_draw; the separate name is kept for callers.
  gtk_widget_queue_clear(gtk_widget());
}
void Widget::queue_clear_area(int x, int y, int width, int height) {
  gtk_widget_queue_clear_area(gtk_widget(), x, y, width, height);
}
void Widget::queue_resize() {
  // The new size negotiation is deferred too: size_request and size_allocate run again later, not
  // inside this call.
  gtk_widget_queue_resize(gtk_widget());
}
void Widget::draw(const Gdk::Rectangle& area) {
  // Unlike queue_draw, this invalidates the area and has it redrawn at once, so expose handlers
  // can run before it returns.
  gtk_widget_draw(gtk_widget(), area.gdk_rectangle());
}
void Widget::size_request(Requisition& requisition) {
  // Runs the size_request class function when a resize is pending, whereas get_child_requisition
  // only reads the last result, with any forced size applied.
  gtk_widget_size_request(gtk_widget(), requisition.gtk_requisition());
}
void Widget::get_child_requisition(Requisition& requisition) {
  gtk_widget_get_child_requisition(gtk_widget(), requisition.gtk_requisition());
}
void Widget::size_allocate(const Allocation& allocation) {
  // Called by a parent to place its child. The const_cast only matches the C signature.
  gtk_widget_size_allocate(gtk_widget(), const_cast<GtkAllocation*>(allocation.gtk_allocation()));
}

// 2.x has no gtk_widget_popup. Its effect was: realize, move the widget's
// own window to (x, y), show. A toplevel window is moved through the window
// manager protocol instead, since showing it would undo a raw move.
void Widget::popup(int x, int y) {
  GtkWidget* widget = gtk_widget();
  // A visible widget is left alone, so calling this again with other coordinates does not move it.
  if (gtk_widget_get_visible(widget)) return;
  if (GTK_IS_WINDOW(widget)) {
    gtk_window_move(GTK_WINDOW(widget), x, y);
  } else {
    // Realizing must come first, because widget->window is null before it.
    gtk_widget_realize(widget);
    // Without its own window the widget shares its parent's, and moving that would shift the
    // parent and everything in it.
    if (gtk_widget_get_has_window(widget)) gdk_window_move(widget->window, x, y);
  }
  gtk_widget_show(widget);
}

void Widget::grab_focus() {
  // Has an effect only if the widget can take the focus and lies within a window.
  gtk_widget_grab_focus(gtk_widget());
}
void Widget::grab_default() {
  // The widget must be allowed to be a default widget and lie within a window, as the window keeps
  // track of its default.
  gtk_widget_grab_default(gtk_widget());
}
void Widget::set_name(const std::string& name) {
  gtk_widget_set_name(gtk_widget(), name.c_str());
}
void Widget::set_name(const char* name) {
  gtk_widget_set_name(gtk_widget(), name);
}
void Widget::set_state(StateType state) {
  // The cast converts by number, so the StateType values must stay equal to those of GtkStateType.
  gtk_widget_set_state(gtk_widget(), static_cast<GtkStateType>(state));
}
void Widget::set_sensitive(bool sensitive) {
  // Sets the widget's own flag only. It still does not react while an ancestor is insensitive.
  gtk_widget_set_sensitive(gtk_widget(), sensitive);
}
void Widget::set_app_paintable(bool app_paintable) {
  gtk_widget_set_app_paintable(gtk_widget(), app_paintable);
}
void Widget::set_uposition(int x, int y) {
  gtk_widget_set_uposition(gtk_widget(), x, y);
}
void Widget::set_usize(int width, int height) {
  // A value of -1 in either direction gives up the forced size and returns to the widget's natural
  // one.
  gtk_widget_set_usize(gtk_widget(), width, height);
}
void Widget::set_events(unsigned int events) {
  // Replaces the event mask and must be called before the widget is realized. add_events also
  // works afterwards.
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
  // Undoes an earlier set_style, so the widget goes back to its default style.
  gtk_widget_restore_default_style(gtk_widget());
}
void Widget::shape_combine_mask(Gdk::Bitmap* mask, int x, int y) {
  // A null mask is passed on as null, which removes the shape set before.
  gtk_widget_shape_combine_mask(gtk_widget(), mask ? mask->gdk_bitmap() : nullptr, x, y);
}
void Widget::grab_add() {
  // Grabs nest: the newest one receives the input, and the previous one takes over again after
  // grab_remove. Each grab therefore needs its own removal.
  gtk_grab_add(gtk_widget());
}
void Widget::grab_remove() {
  gtk_grab_remove(gtk_widget());
}

bool Widget::selection_owner_set(GdkAtom selection, unsigned int time) {
  // Returns false when ownership could not be obtained. The time should come from the event that
  // caused the call, as it decides between competing owners.
  return gtk_selection_owner_set(gtk_widget(), selection, time);
}
void Widget::selection_add_target(GdkAtom selection, GdkAtom target, unsigned int info) {
  // The info number comes back as an argument of the selection_get handler, which can use it to
  // tell the targets apart.
  gtk_selection_add_target(gtk_widget(), selection, target, info);
}
bool Widget::selection_convert(GdkAtom selection, GdkAtom target, unsigned int time) {
  // Only starts the request. The data arrives later through selection_received, and false means
  // that the request could not be started, for instance because another is under way.
  return gtk_selection_convert(gtk_widget(), selection, target, time);
}
void Widget::selection_remove_all() {
  // Besides the registered targets, this also gives up the selections the widget owns.
  gtk_selection_remove_all(gtk_widget());
}

void Widget::drag_get_data(DragContext* context, GdkAtom target, unsigned int time) {
  // The answer is delivered through drag_data_received, not returned from here.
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
  // The protocol is converted by number, so the DragProtocol values must match those of
  // GdkDragProtocol.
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
        // The flags choose what the toolkit does by itself, such as highlighting or answering
        // motion. Whatever is left out must be done by the drag handlers.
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
        // button_mask names the buttons that may start the drag; after this the toolkit watches
        // for the drag gesture itself.
        gtk_drag_source_set(gtk_widget(), static_cast<GdkModifierType>(button_mask), entries, count,
                            static_cast<GdkDragAction>(actions));
      });
}

void Widget::set_style(Style* style) {
  // A null style takes back an earlier set_style.
  gtk_widget_set_style(gtk_widget(), style ? style->gtk_style() : nullptr);
  // Sunk only after the toolkit has had the chance to take its own reference; the other order
  // could free a floating style before it is used.
  if (style) style->sink();
}

void Widget::modify_style(RcStyle* style) {
  // Passing the same style twice works: the new reference is taken while the arguments below are
  // built, before the old one is released.
  GtkRcStyle* rc_style = style ? style->gtk_rc_style() : nullptr;
  // Kept before the toolkit copies it; replacing the previous one releases it.
  g_object_set_qdata_full(g_object(), modified_style_key(),
                          rc_style ? g_object_ref(rc_style) : nullptr, g_object_unref);
  gtk_widget_modify_style(gtk_widget(), rc_style);
  if (style) style->sink();
}

// The toolkit has no "no colormap"; a null one is refused rather than
// dereferenced.
void Widget::set_colormap(Gdk::Colormap* colormap) {
  if (!colormap) {
    return Orva::Private::log_assertion_failed(
        Private::log_domain, "widget", __LINE__,
        "void Orva::Gtk::Widget::set_colormap (Gdk::Colormap *)", "colormap != 0");
  }
  // GTK accepts this only while the widget is unrealized, because the colormap is settled when the
  // window is created.
  gtk_widget_set_colormap(gtk_widget(), colormap->gdk_colormap());
  colormap->sink();
}

void Widget::push_colormap(Gdk::Colormap* colormap) {
  if (!colormap) {
    return Orva::Private::log_assertion_failed(
        Private::log_domain, "widget", __LINE__,
        "static void Orva::Gtk::Widget::push_colormap (Gdk::Colormap *)", "colormap != 0");
  }
  // The reference is taken first and held until the matching pop, so the sink at the end cannot
  // free a colormap that is still on the stack.
  pushed_colormaps().push_back(GDK_COLORMAP(g_object_ref(colormap->gdk_colormap())));
  gtk_widget_push_colormap(colormap->gdk_colormap());
  colormap->sink();
}
void Widget::pop_colormap() {
  // The toolkit drops the colormap from its own stack first, and only then is the reference that
  // kept it alive released.
  gtk_widget_pop_colormap();
  // A pop without a push of ours is the toolkit's business alone.
  if (pushed_colormaps().empty()) return;
  g_object_unref(pushed_colormaps().back());
  pushed_colormaps().pop_back();
}
void Widget::push_style(Style* style) {
  if (!style) {
    return Orva::Private::log_assertion_failed(
        Private::log_domain, "widget", __LINE__,
        "static void Orva::Gtk::Widget::push_style (Style *)", "style != 0");
  }
  // Nothing is told to the toolkit here. The push affects widgets of the proxy types made from now
  // on, while existing ones keep their style.
  pushed_styles().push_back(GTK_STYLE(g_object_ref(style->gtk_style())));
  style->sink();
}
void Widget::pop_style() {
  // A pop without a push has nothing to undo.
  if (pushed_styles().empty()) return;
  // Releases only the stack's reference. Widgets that were given the style hold their own and are
  // not changed back.
  g_object_unref(pushed_styles().back());
  pushed_styles().pop_back();
}
void Widget::push_composite_child() {
  // Widgets made until the matching pop are marked as composite children, which ordinary walks
  // over a container's children leave out.
  gtk_widget_push_composite_child();
}
void Widget::pop_composite_child() {
  gtk_widget_pop_composite_child();
}

Widget* Widget::grab_get_current() {
  // Reports the newest grab only; with no grab held the toolkit returns null.
  return wrap_widget<Widget>(gtk_grab_get_current());
}

Widget* Widget::event_widget(const Gdk::Event& event) {
  // The toolkit finds the widget through the event's window, so an event on a window that belongs
  // to no widget gives null.
  return wrap_widget<Widget>(gtk_get_event_widget(const_cast<GdkEvent*>(event.gdk_event())));
}

void Widget::set_parent(Container* parent) {
  // Held across the move, because the old container drops its reference on removal and that may be
  // the last one. With a null parent, the closing unref can then be what finalizes the widget.
  g_object_ref(g_object());
  // Removal comes first, since GTK refuses to add a widget that still has a parent. Naming the
  // present parent again takes the widget out and adds it anew, which may change its position.
  if (Container* current = this->parent()) current->remove(this);
  if (parent) parent->add(this);
  g_object_unref(g_object());
}

void Widget::set_window(Gdk::Window* window) {
  GdkWindow* new_window = window ? window->gdk_window() : nullptr;
  GtkWidget* widget = gtk_widget();
  // Without this early return, setting the same window again could release its last reference
  // before the new one is taken.
  if (new_window == widget->window) return;
  if (widget->window) g_object_unref(widget->window);
  // The widget owns one reference to its window: the old one was released above, and the new
  // window gains one below.
  widget->window = new_window;
  if (new_window) g_object_ref(new_window);
}

SignalProxy<Signal0<void>> Widget::sig_destroy() {
  // The signal is one static object for all widgets, so it is paired with this widget here.
  // destroy_proxy emits it with the widget as argument.
  return {this, &destroy_signal};
}

// Not a wrapped toolkit signal: destroy_proxy emits it itself, between on_destroy and
// destroy_impl.
const Signal0<void> Widget::destroy_signal;

// The bridged class functions' defaults (the original class's function) and
// the toolkit signals.
// BEGIN GENERATED by gtk/tools/bridge from src/widget.members
void Widget::map_impl() {
  // The defaults below share one pattern: the template argument names a class slot, and
  // call_original runs the original class's function for it, not the bridge in the proxy class, so
  // the call does not loop back. An override that leaves out the base version loses the toolkit's
  // behaviour. Changes made by hand in this block are lost when it is generated again.
  Private::call_original<&GtkWidgetClass::map>(this);
}

void Widget::unmap_impl() {
  Private::call_original<&GtkWidgetClass::unmap>(this);
}

void Widget::show_all_impl() {
  Private::call_original<&GtkWidgetClass::show_all>(this);
}

void Widget::hide_all_impl() {
  Private::call_original<&GtkWidgetClass::hide_all>(this);
}

void Widget::show_impl() {
  Private::call_original<&GtkWidgetClass::show>(this);
}

void Widget::hide_impl() {
  Private::call_original<&GtkWidgetClass::hide>(this);
}

void Widget::realize_impl() {
  Private::call_original<&GtkWidgetClass::realize>(this);
}

void Widget::unrealize_impl() {
  Private::call_original<&GtkWidgetClass::unrealize>(this);
}

void Widget::size_request_impl(Requisition* requisition) {
  // The requisition is passed by pointer because it is the result: the class function writes the
  // wanted size into it.
  Private::call_original<&GtkWidgetClass::size_request>(this, requisition);
}

void Widget::size_allocate_impl(const Allocation& allocation) {
  // The toolkit's default records the allocation in the widget, so an override that skips it must
  // do that itself.
  Private::call_original<&GtkWidgetClass::size_allocate>(this, allocation);
}

void Widget::state_changed_impl(StateType previous_state) {
  // The argument is the state being left; the new one is already set on the widget.
  Private::call_original<&GtkWidgetClass::state_changed>(this, previous_state);
}

void Widget::parent_set_impl(Widget* previous_parent) {
  // previous_parent is null when the widget had no parent before. The present one is read with
  // parent().
  Private::call_original<&GtkWidgetClass::parent_set>(this, previous_parent);
}

void Widget::style_set_impl(Style* previous_style) {
  // previous_style is null the first time a style is set.
  Private::call_original<&GtkWidgetClass::style_set>(this, previous_style);
}

void Widget::grab_focus_impl() {
  Private::call_original<&GtkWidgetClass::grab_focus>(this);
}

bool Widget::event_impl(const Gdk::Event& event) {
  // GTK calls this before the function for the specific event, and a true result keeps the
  // specific one from running.
  return Private::call_original<&GtkWidgetClass::event>(this, event);
}

bool Widget::button_press_event_impl(const Gdk::EventButton& event) {
  // On false, GTK offers the event to the parent widget next. The same goes for button release,
  // scroll, motion, key and proximity events.
  return Private::call_original<&GtkWidgetClass::button_press_event>(this, event);
}

bool Widget::button_release_event_impl(const Gdk::EventButton& event) {
  return Private::call_original<&GtkWidgetClass::button_release_event>(this, event);
}

bool Widget::scroll_event_impl(const Gdk::EventScroll& event) {
  // In 2.x the wheel has an event type of its own and does not arrive as button presses.
  return Private::call_original<&GtkWidgetClass::scroll_event>(this, event);
}

bool Widget::motion_notify_event_impl(const Gdk::EventMotion& event) {
  // Motion is reported only if the widget's event mask asks for it; see set_events and add_events.
  return Private::call_original<&GtkWidgetClass::motion_notify_event>(this, event);
}

bool Widget::delete_event_impl(const Gdk::Event& event) {
  // If nothing returns true for a toplevel window, GTK goes on to destroy it. Return true to keep
  // it open.
  return Private::call_original<&GtkWidgetClass::delete_event>(this, event);
}

bool Widget::expose_event_impl(const Gdk::EventExpose& event) {
  // For a container the default also passes the expose on to children without their own window, so
  // an override that skips it leaves them undrawn.
  return Private::call_original<&GtkWidgetClass::expose_event>(this, event);
}

bool Widget::key_press_event_impl(const Gdk::EventKey& event) {
  // The toplevel window sees a key first, and its default passes it to the focused widget. An
  // override on a window can therefore act before the children.
  return Private::call_original<&GtkWidgetClass::key_press_event>(this, event);
}

bool Widget::key_release_event_impl(const Gdk::EventKey& event) {
  return Private::call_original<&GtkWidgetClass::key_release_event>(this, event);
}

bool Widget::enter_notify_event_impl(const Gdk::EventCrossing& event) {
  return Private::call_original<&GtkWidgetClass::enter_notify_event>(this, event);
}

bool Widget::leave_notify_event_impl(const Gdk::EventCrossing& event) {
  return Private::call_original<&GtkWidgetClass::leave_notify_event>(this, event);
}

bool Widget::configure_event_impl(const Gdk::EventConfigure& event) {
  // For a toplevel window the default is where GTK takes note of a size set by the window manager.
  return Private::call_original<&GtkWidgetClass::configure_event>(this, event);
}

bool Widget::focus_in_event_impl(const Gdk::EventFocus& event) {
  return Private::call_original<&GtkWidgetClass::focus_in_event>(this, event);
}

bool Widget::focus_out_event_impl(const Gdk::EventFocus& event) {
  return Private::call_original<&GtkWidgetClass::focus_out_event>(this, event);
}

bool Widget::map_event_impl(const Gdk::Event& event) {
  // Reports that the window has in fact been mapped, while map_impl is the step that requests it.
  return Private::call_original<&GtkWidgetClass::map_event>(this, event);
}

bool Widget::unmap_event_impl(const Gdk::Event& event) {
  return Private::call_original<&GtkWidgetClass::unmap_event>(this, event);
}

bool Widget::property_notify_event_impl(const Gdk::EventProperty& event) {
  return Private::call_original<&GtkWidgetClass::property_notify_event>(this, event);
}

bool Widget::selection_clear_event_impl(const Gdk::EventSelection& event) {
  // Another owner has taken the selection; the default makes the toolkit forget this widget as its
  // owner.
  return Private::call_original<&GtkWidgetClass::selection_clear_event>(this, event);
}

bool Widget::selection_request_event_impl(const Gdk::EventSelection& event) {
  // The default answers the request by having selection_get supply the data.
  return Private::call_original<&GtkWidgetClass::selection_request_event>(this, event);
}

bool Widget::selection_notify_event_impl(const Gdk::EventSelection& event) {
  // The default fetches the converted data and leads on to selection_received.
  return Private::call_original<&GtkWidgetClass::selection_notify_event>(this, event);
}

bool Widget::proximity_in_event_impl(const Gdk::EventProximity& event) {
  return Private::call_original<&GtkWidgetClass::proximity_in_event>(this, event);
}

bool Widget::proximity_out_event_impl(const Gdk::EventProximity& event) {
  return Private::call_original<&GtkWidgetClass::proximity_out_event>(this, event);
}

bool Widget::visibility_notify_event_impl(const Gdk::EventVisibility& event) {
  return Private::call_original<&GtkWidgetClass::visibility_notify_event>(this, event);
}

bool Widget::client_event_impl(const Gdk::EventClient& event) {
  return Private::call_original<&GtkWidgetClass::client_event>(this, event);
}

bool Widget::no_expose_event_impl(const Gdk::Event& event) {
  return Private::call_original<&GtkWidgetClass::no_expose_event>(this, event);
}

void Widget::selection_get_impl(SelectionData* data, unsigned int info, unsigned int time) {
  // data is a pointer because it is filled in here. info is the number given to
  // selection_add_target for the requested target.
  Private::call_original<&GtkWidgetClass::selection_get>(this, data, info, time);
}

void Widget::selection_received_impl(const SelectionData& data, unsigned int time) {
  // A failed conversion arrives here too, with a negative data length, so check that before
  // reading.
  Private::call_original<&GtkWidgetClass::selection_received>(this, data, time);
}

void Widget::drag_begin_impl(DragContext* context) {
  Private::call_original<&GtkWidgetClass::drag_begin>(this, context);
}

void Widget::drag_end_impl(DragContext* context) {
  Private::call_original<&GtkWidgetClass::drag_end>(this, context);
}

void Widget::drag_data_get_impl(DragContext* context, SelectionData* data, unsigned int info,
                                unsigned int time) {
  // Runs on the source. info is the number from the DragTargetEntry that matched, as passed to
  // drag_source_set.
  Private::call_original<&GtkWidgetClass::drag_data_get>(this, context, data, info, time);
}

void Widget::drag_data_delete_impl(DragContext* context) {
  // Asks the source to delete its own copy of the data, which happens after a completed move.
  Private::call_original<&GtkWidgetClass::drag_data_delete>(this, context);
}

void Widget::drag_leave_impl(DragContext* context, unsigned int time) {
  // Also runs just before drag_drop, not only when the pointer goes away, so anything the drop
  // needs must survive it.
  Private::call_original<&GtkWidgetClass::drag_leave>(this, context, time);
}

bool Widget::drag_motion_impl(DragContext* context, int x, int y, unsigned int time) {
  // True means that the position is within a drop zone. With false, GTK goes on to try the parent
  // widgets.
  return Private::call_original<&GtkWidgetClass::drag_motion>(this, context, x, y, time);
}

bool Widget::drag_drop_impl(DragContext* context, int x, int y, unsigned int time) {
  // True accepts the drop at this position. The data itself then has to be requested, for example
  // with drag_get_data.
  return Private::call_original<&GtkWidgetClass::drag_drop>(this, context, x, y, time);
}

void Widget::drag_data_received_impl(DragContext* context, int x, int y, const SelectionData& data,
                                     unsigned int info, unsigned int time) {
  // Takes the answer to drag_get_data. info is the number given to the matching target in
  // drag_dest_set.
  Private::call_original<&GtkWidgetClass::drag_data_received>(this, context, x, y, data, info,
                                                              time);
}

bool Widget::focus_impl(DirectionType direction) {
  // Returns true if the keyboard focus ended up inside this widget, and false if it should move on
  // to the next.
  return Private::call_original<&GtkWidgetClass::focus>(this, direction);
}

// The signal objects pair a toolkit signal name with a marshaller chosen by the class slot of the
// same name. The name, the slot and the Slot type must describe the same signal, as the string is
// only looked up at run time.
const TypedWrapSignal<Slot0<void>> Widget::show_signal(
    "show", Private::class_marshal<&GtkWidgetClass::show>);

const TypedWrapSignal<Slot0<void>> Widget::hide_signal(
    "hide", Private::class_marshal<&GtkWidgetClass::hide>);

const TypedWrapSignal<Slot0<void>> Widget::realize_signal(
    "realize", Private::class_marshal<&GtkWidgetClass::realize>);

const TypedWrapSignal<Slot0<void>> Widget::unrealize_signal(
    "unrealize", Private::class_marshal<&GtkWidgetClass::unrealize>);

// GObject treats underscores and dashes in signal names alike, so this finds the signal
// size-request.
const TypedWrapSignal<Slot1<void, Requisition*>> Widget::size_request_signal(
    "size_request", Private::class_marshal<&GtkWidgetClass::size_request>);

const TypedWrapSignal<Slot1<void, const Allocation&>> Widget::size_allocate_signal(
    "size_allocate", Private::class_marshal<&GtkWidgetClass::size_allocate>);

const TypedWrapSignal<Slot1<void, StateType>> Widget::state_changed_signal(
    "state_changed", Private::class_marshal<&GtkWidgetClass::state_changed>);

const TypedWrapSignal<Slot1<void, Widget*>> Widget::parent_set_signal(
    "parent_set", Private::class_marshal<&GtkWidgetClass::parent_set>);

// As in style_set_impl, the slot receives the previous style and not the new one.
const TypedWrapSignal<Slot1<void, Style*>> Widget::style_set_signal(
    "style_set", Private::class_marshal<&GtkWidgetClass::style_set>);

const TypedWrapSignal<Slot0<void>> Widget::grab_focus_signal(
    "grab_focus", Private::class_marshal<&GtkWidgetClass::grab_focus>);

// Slots returning bool can end the emission: the first true stops it. Ordinarily connected slots
// run before the class function for these events, so they can keep the default from running.
const TypedWrapSignal<Slot1<bool, const Gdk::Event&>> Widget::event_signal(
    "event", Private::class_marshal<&GtkWidgetClass::event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventButton&>> Widget::button_press_event_signal(
    "button_press_event", Private::class_marshal<&GtkWidgetClass::button_press_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventButton&>> Widget::button_release_event_signal(
    "button_release_event", Private::class_marshal<&GtkWidgetClass::button_release_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventScroll&>> Widget::scroll_event_signal(
    "scroll_event", Private::class_marshal<&GtkWidgetClass::scroll_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventMotion&>> Widget::motion_notify_event_signal(
    "motion_notify_event", Private::class_marshal<&GtkWidgetClass::motion_notify_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::Event&>> Widget::delete_event_signal(
    "delete_event", Private::class_marshal<&GtkWidgetClass::delete_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventExpose&>> Widget::expose_event_signal(
    "expose_event", Private::class_marshal<&GtkWidgetClass::expose_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventKey&>> Widget::key_press_event_signal(
    "key_press_event", Private::class_marshal<&GtkWidgetClass::key_press_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventKey&>> Widget::key_release_event_signal(
    "key_release_event", Private::class_marshal<&GtkWidgetClass::key_release_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventCrossing&>> Widget::enter_notify_event_signal(
    "enter_notify_event", Private::class_marshal<&GtkWidgetClass::enter_notify_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventCrossing&>> Widget::leave_notify_event_signal(
    "leave_notify_event", Private::class_marshal<&GtkWidgetClass::leave_notify_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventConfigure&>> Widget::configure_event_signal(
    "configure_event", Private::class_marshal<&GtkWidgetClass::configure_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventFocus&>> Widget::focus_in_event_signal(
    "focus_in_event", Private::class_marshal<&GtkWidgetClass::focus_in_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventFocus&>> Widget::focus_out_event_signal(
    "focus_out_event", Private::class_marshal<&GtkWidgetClass::focus_out_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::Event&>> Widget::map_event_signal(
    "map_event", Private::class_marshal<&GtkWidgetClass::map_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::Event&>> Widget::unmap_event_signal(
    "unmap_event", Private::class_marshal<&GtkWidgetClass::unmap_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventProperty&>> Widget::property_notify_event_signal(
    "property_notify_event", Private::class_marshal<&GtkWidgetClass::property_notify_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventSelection&>> Widget::selection_clear_event_signal(
    "selection_clear_event", Private::class_marshal<&GtkWidgetClass::selection_clear_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventSelection&>>
    Widget::selection_request_event_signal(
        "selection_request_event",
        Private::class_marshal<&GtkWidgetClass::selection_request_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventSelection&>>
    Widget::selection_notify_event_signal(
        "selection_notify_event", Private::class_marshal<&GtkWidgetClass::selection_notify_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventProximity&>> Widget::proximity_in_event_signal(
    "proximity_in_event", Private::class_marshal<&GtkWidgetClass::proximity_in_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventProximity&>> Widget::proximity_out_event_signal(
    "proximity_out_event", Private::class_marshal<&GtkWidgetClass::proximity_out_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventVisibility&>>
    Widget::visibility_notify_event_signal(
        "visibility_notify_event",
        Private::class_marshal<&GtkWidgetClass::visibility_notify_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::EventClient&>> Widget::client_event_signal(
    "client_event", Private::class_marshal<&GtkWidgetClass::client_event>);

const TypedWrapSignal<Slot1<bool, const Gdk::Event&>> Widget::no_expose_event_signal(
    "no_expose_event", Private::class_marshal<&GtkWidgetClass::no_expose_event>);

// The SelectionData is passed as a pointer for the slot to fill in, whereas selection_received
// hands out a const reference to read.
const TypedWrapSignal<Slot3<void, SelectionData*, unsigned int, unsigned int>>
    Widget::selection_get_signal("selection_get",
                                 Private::class_marshal<&GtkWidgetClass::selection_get>);

const TypedWrapSignal<Slot2<void, const SelectionData&, unsigned int>>
    Widget::selection_received_signal("selection_received",
                                      Private::class_marshal<&GtkWidgetClass::selection_received>);

const TypedWrapSignal<Slot1<void, DragContext*>> Widget::drag_begin_signal(
    "drag_begin", Private::class_marshal<&GtkWidgetClass::drag_begin>);

const TypedWrapSignal<Slot1<void, DragContext*>> Widget::drag_end_signal(
    "drag_end", Private::class_marshal<&GtkWidgetClass::drag_end>);

const TypedWrapSignal<Slot4<void, DragContext*, SelectionData*, unsigned int, unsigned int>>
    Widget::drag_data_get_signal("drag_data_get",
                                 Private::class_marshal<&GtkWidgetClass::drag_data_get>);

const TypedWrapSignal<Slot1<void, DragContext*>> Widget::drag_data_delete_signal(
    "drag_data_delete", Private::class_marshal<&GtkWidgetClass::drag_data_delete>);

const TypedWrapSignal<Slot2<void, DragContext*, unsigned int>> Widget::drag_leave_signal(
    "drag_leave", Private::class_marshal<&GtkWidgetClass::drag_leave>);

// The two integers are the pointer position relative to the widget. As with events, the first slot
// to return true ends the emission.
const TypedWrapSignal<Slot4<bool, DragContext*, int, int, unsigned int>> Widget::drag_motion_signal(
    "drag_motion", Private::class_marshal<&GtkWidgetClass::drag_motion>);

const TypedWrapSignal<Slot4<bool, DragContext*, int, int, unsigned int>> Widget::drag_drop_signal(
    "drag_drop", Private::class_marshal<&GtkWidgetClass::drag_drop>);

// The arguments follow the order of drag_data_received_impl: context, x, y, data, info, time. The
// last two share a type, so swapping them would go unnoticed by the compiler.
const TypedWrapSignal<
    Slot6<void, DragContext*, int, int, const SelectionData&, unsigned int, unsigned int>>
    Widget::drag_data_received_signal("drag_data_received",
                                      Private::class_marshal<&GtkWidgetClass::drag_data_received>);
// END GENERATED

}  // namespace Gtk
}  // namespace Orva
