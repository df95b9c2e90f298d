/*
 * Wraps GtkContainer and translates child iteration between C++ slots and the toolkit's
 * callback-and-data pairs. for_each sends a slot through GTK as callback data, and
 * for_all_callback_proxy turns it back into a slot call for each child. In the other direction,
 * for_all_proxy presents a toolkit callback as a slot, so that for_all_impl can be overridden in
 * C++. One shared ForallSlot carries such foreign callbacks, which is why nested iterations must
 * save and restore its contents.
 */
#include "orva/gtk/container.h"

#include <orva/gdk/wrap-cast.h>
#include <orva/gtk/adjustment.h>

#include "marshal.h"
#include "orva/gtk/container-class.h"
#include "orva/gtk/widget-class.h"
#include "private-util.h"
#include "proxy-dispatch.h"
#include "toolkit-widget.h"

namespace Orva {
namespace Gtk {

Container::Container()
    : Widget(reinterpret_cast<GtkWidget*>(
                 g_object_new(Private::ContainerClass::proxy_type(), nullptr)),
             reinterpret_cast<GtkWidgetClass*>(Private::ContainerClass::original_class())) {}

// Adopts an existing instance; klass is handed up as the class struct to use for it.
Container::Container(GtkContainer* instance, GtkContainerClass* klass)
    : Widget(reinterpret_cast<GtkWidget*>(instance), reinterpret_cast<GtkWidgetClass*>(klass)) {}

Container::~Container() {}

void Container::add(Widget* widget) {
  gtk_container_add(gtk_container(), Private::toolkit_widget(widget));
}

void Container::remove(Widget* widget) {
  gtk_container_remove(gtk_container(), Private::toolkit_widget(widget));
}

void Container::set_border_width(unsigned int width) {
  gtk_container_set_border_width(gtk_container(), width);
}

void Container::set_reallocate_redraws(bool redraw) {
  gtk_container_set_reallocate_redraws(gtk_container(), redraw);
}

void Container::set_focus_child(Widget* child) {
  gtk_container_set_focus_child(gtk_container(), Private::toolkit_widget(child));
}

// A null adjustment is passed on as null, which makes GTK drop the one it had.
void Container::set_focus_vadjustment(Adjustment* adjustment) {
  gtk_container_set_focus_vadjustment(gtk_container(),
                                      adjustment ? adjustment->gtk_adjustment() : nullptr);
}

void Container::set_focus_hadjustment(Adjustment* adjustment) {
  gtk_container_set_focus_hadjustment(gtk_container(),
                                      adjustment ? adjustment->gtk_adjustment() : nullptr);
}

void Container::resize_children() {
  gtk_container_resize_children(gtk_container());
}

bool Container::focus(DirectionType direction) {
  // 2.x has no gtk_container_focus; the focus class function is the
  // widget's, reached through gtk_widget_child_focus.
  return gtk_widget_child_focus(gtk_widget(), static_cast<GtkDirectionType>(direction)) != FALSE;
}

// The vector is a snapshot, so adding or removing children while going through it does not disturb
// the loop. An empty container gives an empty vector.
std::vector<Widget*> Container::children() const {
  std::vector<Widget*> result;
  GList* list = gtk_container_get_children(gtk_container());
  for (GList* item = list; item; item = item->next) {
    result.push_back(Gdk::Private::wrap_cast<Widget>(item->data));
  }
  // Frees only the list cells, which GTK allocated for this call; the widgets stay with the
  // container.
  g_list_free(list);
  return result;
}

// Visits the children GTK does not count as internal. A null slot is logged and nothing is
// visited.
void Container::for_each(Slot1<void, Widget*>* slot) {
  if (!slot) {
    return Orva::Private::log_assertion_failed(
        Private::log_domain, "container", __LINE__,
        "void Orva::Gtk::Container::for_each (Orva::Slot1<void, Orva::Gtk::Widget *> *)",
        "slot != 0");
  }
  // Taking a reference and sinking the floating one keeps the slot alive during the walk. The
  // final unref then releases a slot made just for this call, while one held elsewhere survives.
  slot->ref();
  slot->sink();
  gtk_container_foreach(gtk_container(), &Container::for_all_callback_proxy, slot);
  slot->unref();
}

// Plain function that GTK can call: data carries the slot, and the child is wrapped before the
// slot sees it.
void Container::for_all_callback_proxy(GtkWidget* widget, gpointer data) {
  static_cast<const Slot1<void, Widget*>*>(static_cast<Slot*>(data))
      ->invoke(Gdk::Private::wrap_cast<Widget>(widget));
}

// Finds a slot for a toolkit callback. The result may be the shared passthrough slot, so it must
// not be kept beyond the current iteration.
const Slot1<void, Widget*>* Container::get_forall_passthru_slot(GtkCallback callback,
                                                                gpointer data) {
  // With this callback, data already is a C++ slot, so it is returned as it is instead of being
  // wrapped a second time.
  if (callback == &Container::for_all_callback_proxy) {
    return static_cast<const Slot1<void, Widget*>*>(static_cast<Slot*>(data));
  }
  ForallSlot* passthru = forall_passthru_slot();
  passthru->set(callback, data);
  return passthru;
}

// The static is initialised on first use, so no slot exists until an iteration needs one.
Container::ForallSlot* Container::forall_passthru_slot() {
  // Made once and kept with its one reference for the life of the process.
  static ForallSlot* const passthru = [] {
    ForallSlot* slot = new ForallSlot;
    slot->ref();
    slot->sink();
    return slot;
  }();
  return passthru;
}

// Has the form of the toolkit's forall class function and routes the walk to the C++ object. With
// no proxy to receive it, the toolkit's implementation runs instead.
void Container::for_all_proxy(GtkContainer* container, gboolean include_internals,
                              GtkCallback callback, gpointer data) {
  Container* proxy = Private::bridged_proxy<Container>(container);
  if (!proxy) {
    return Private::call_toolkit<&GtkContainerClass::forall>(container, include_internals, callback,
                                                             data);
  }
  // This iteration may run inside another one that shares the passthrough
  // slot; the outer pair is put back afterwards, so that an override still
  // invoking the slot for its later children reaches its own callback.
  ForallSlot* passthru = forall_passthru_slot();
  // Must be read before get_forall_passthru_slot overwrites the pair. If an outer walk uses
  // callback A with data 1 and an inner one sets B and 2, the slot holds A and 1 again once the
  // inner one returns.
  GtkCallback outer_callback = passthru->callback();
  gpointer outer_data = passthru->data();
  proxy->for_all_impl(include_internals != FALSE, get_forall_passthru_slot(callback, data));
  passthru->set(outer_callback, outer_data);
}

// Default iteration, through the original class function. An override may instead invoke the slot
// itself for children it keeps.
void Container::for_all_impl(bool include_internals, const Slot1<void, Widget*>* slot) {
  GtkContainerClass* original = reinterpret_cast<GtkContainerClass*>(original_class());
  // A class without a forall function has nothing to walk, so the slot is never invoked.
  if (!original->forall) return;
  if (const ForallSlot* passthru = dynamic_cast<const ForallSlot*>(slot)) {
    // The toolkit's own callback runs directly, with no wrapping per child.
    return original->forall(gtk_container(), include_internals, passthru->callback(),
                            passthru->data());
  }
  // The pointer is converted to Slot before it becomes untyped data because the callback casts it
  // back through Slot. The const_cast is needed only to fit gpointer; the callback restores const.
  original->forall(gtk_container(), include_internals, &Container::for_all_callback_proxy,
                   const_cast<Slot*>(static_cast<const Slot*>(slot)));
}

Container::ForallSlot::~ForallSlot() {}

// Unwraps the child for a toolkit callback. widget must not be null, and set() must have supplied
// a callback first.
void Container::ForallSlot::invoke(Widget* widget) const {
  callback_(widget->gtk_widget(), data_);
}

Private::ConcreteContainer::~ConcreteContainer() {}

// BEGIN GENERATED by gtk/tools/bridge from src/container.members
void Container::add_impl(Widget* widget) {
  // Runs the toolkit's add handler without emitting the signal, as gtk_container_add would.
  Private::call_original<&GtkContainerClass::add>(this, widget);
}

void Container::remove_impl(Widget* widget) {
  Private::call_original<&GtkContainerClass::remove>(this, widget);
}

// The marshaller is chosen by the class field, so that field and the signal name must refer to the
// same signal.
const TypedWrapSignal<Slot1<void, Widget*>> Container::add_signal(
    "add", Private::class_marshal<&GtkContainerClass::add>);

const TypedWrapSignal<Slot1<void, Widget*>> Container::remove_signal(
    "remove", Private::class_marshal<&GtkContainerClass::remove>);
// END GENERATED

}  // namespace Gtk
}  // namespace Orva
