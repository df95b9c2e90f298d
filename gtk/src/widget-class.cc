/*
 * Fills the slots of a GtkWidgetClass with bridges into the C++ Widget, and makes the wrapper for
 * a plain GtkWidget. class_init lets the base object class set itself up, then replaces slots by
 * kind: those with an implementation only, those whose handler returns nothing, and those whose
 * handler returns a bool. Every install call ties one slot to its Widget methods, so bridging
 * another slot takes an entry here and matching methods there. The *_impl methods lead back to the
 * original class, which keeps the toolkit's behaviour reachable after a slot is replaced.
 */
#include "orva/gtk/widget-class.h"

#include <orva/base/object-class.h>

#include "proxy-dispatch.h"

namespace Orva {
namespace Gtk {
namespace Private {

// 2.x has no draw, draw_focus or draw_default class functions (nor those
// signals): widgets draw only on expose, so those three are not bridged.
void WidgetClass::class_init(GtkWidgetClass* klass) {
  // Runs first, so that whatever the base class sets up is in place before the slots below are
  // assigned and cannot overwrite them.
  Orva::Private::ObjectClass::class_init(G_OBJECT_CLASS(klass));
  typedef GtkWidgetClass K;
  typedef Widget W;

  // destroy belongs to GtkObjectClass, hence the cast. It is assigned directly because
  // destroy_proxy has a rule of its own: the handlers run on the first destroy only.
  GTK_OBJECT_CLASS(klass)->destroy = &Widget::destroy_proxy;

  // These four name an implementation but no on_ handler, and Widget defines no wrapped signal for
  // them.
  install_implementation<&K::map, &W::map_impl>(klass);
  install_implementation<&K::unmap, &W::unmap_impl>(klass);
  install_implementation<&K::show_all, &W::show_all_impl>(klass);
  install_implementation<&K::hide_all, &W::hide_all_impl>(klass);

  // Slots that return nothing use install_handler, which takes both the default implementation and
  // the on_ handler.
  install_handler<&K::show, &W::show_impl, &W::on_show>(klass);
  install_handler<&K::hide, &W::hide_impl, &W::on_hide>(klass);
  install_handler<&K::realize, &W::realize_impl, &W::on_realize>(klass);
  install_handler<&K::unrealize, &W::unrealize_impl, &W::on_unrealize>(klass);
  install_handler<&K::size_request, &W::size_request_impl, &W::on_size_request>(klass);
  install_handler<&K::size_allocate, &W::size_allocate_impl, &W::on_size_allocate>(klass);
  install_handler<&K::state_changed, &W::state_changed_impl, &W::on_state_changed>(klass);
  install_handler<&K::parent_set, &W::parent_set_impl, &W::on_parent_set>(klass);
  install_handler<&K::style_set, &W::style_set_impl, &W::on_style_set>(klass);
  install_handler<&K::grab_focus, &W::grab_focus_impl, &W::on_grab_focus>(klass);

  // Slots that return a gboolean use install_event. In GTK a true result means the event was
  // handled and goes no further.
  install_event<&K::event, &W::event_impl, &W::on_event>(klass);
  install_event<&K::button_press_event, &W::button_press_event_impl, &W::on_button_press_event>(
      klass);
  install_event<&K::button_release_event, &W::button_release_event_impl,
                &W::on_button_release_event>(klass);
  install_event<&K::scroll_event, &W::scroll_event_impl, &W::on_scroll_event>(klass);
  install_event<&K::motion_notify_event, &W::motion_notify_event_impl, &W::on_motion_notify_event>(
      klass);
  install_event<&K::delete_event, &W::delete_event_impl, &W::on_delete_event>(klass);
  install_event<&K::expose_event, &W::expose_event_impl, &W::on_expose_event>(klass);
  install_event<&K::key_press_event, &W::key_press_event_impl, &W::on_key_press_event>(klass);
  install_event<&K::key_release_event, &W::key_release_event_impl, &W::on_key_release_event>(klass);
  install_event<&K::enter_notify_event, &W::enter_notify_event_impl, &W::on_enter_notify_event>(
      klass);
  install_event<&K::leave_notify_event, &W::leave_notify_event_impl, &W::on_leave_notify_event>(
      klass);
  install_event<&K::configure_event, &W::configure_event_impl, &W::on_configure_event>(klass);
  install_event<&K::focus_in_event, &W::focus_in_event_impl, &W::on_focus_in_event>(klass);
  install_event<&K::focus_out_event, &W::focus_out_event_impl, &W::on_focus_out_event>(klass);
  install_event<&K::map_event, &W::map_event_impl, &W::on_map_event>(klass);
  install_event<&K::unmap_event, &W::unmap_event_impl, &W::on_unmap_event>(klass);
  install_event<&K::property_notify_event, &W::property_notify_event_impl,
                &W::on_property_notify_event>(klass);
  install_event<&K::selection_clear_event, &W::selection_clear_event_impl,
                &W::on_selection_clear_event>(klass);
  install_event<&K::selection_request_event, &W::selection_request_event_impl,
                &W::on_selection_request_event>(klass);
  install_event<&K::selection_notify_event, &W::selection_notify_event_impl,
                &W::on_selection_notify_event>(klass);
  install_event<&K::proximity_in_event, &W::proximity_in_event_impl, &W::on_proximity_in_event>(
      klass);
  install_event<&K::proximity_out_event, &W::proximity_out_event_impl, &W::on_proximity_out_event>(
      klass);
  install_event<&K::visibility_notify_event, &W::visibility_notify_event_impl,
                &W::on_visibility_notify_event>(klass);
  install_event<&K::client_event, &W::client_event_impl, &W::on_client_event>(klass);
  install_event<&K::no_expose_event, &W::no_expose_event_impl, &W::on_no_expose_event>(klass);

  install_handler<&K::selection_get, &W::selection_get_impl, &W::on_selection_get>(klass);
  install_handler<&K::selection_received, &W::selection_received_impl, &W::on_selection_received>(
      klass);
  install_handler<&K::drag_begin, &W::drag_begin_impl, &W::on_drag_begin>(klass);
  install_handler<&K::drag_end, &W::drag_end_impl, &W::on_drag_end>(klass);
  install_handler<&K::drag_data_get, &W::drag_data_get_impl, &W::on_drag_data_get>(klass);
  install_handler<&K::drag_data_delete, &W::drag_data_delete_impl, &W::on_drag_data_delete>(klass);
  install_handler<&K::drag_leave, &W::drag_leave_impl, &W::on_drag_leave>(klass);
  // drag_motion and drag_drop are not GDK events, but they too return a gboolean, telling whether
  // the position accepts a drop, so they are installed like events.
  install_event<&K::drag_motion, &W::drag_motion_impl, &W::on_drag_motion>(klass);
  install_event<&K::drag_drop, &W::drag_drop_impl, &W::on_drag_drop>(klass);
  install_handler<&K::drag_data_received, &W::drag_data_received_impl, &W::on_drag_data_received>(
      klass);
}

Orva::Object* WidgetClass::get_wrapper(GObject* obj) {
  // Widget is abstract and cannot be instantiated, so ConcreteWidget serves as the wrapper, with
  // the C instance and class types spelled out.
  return make<ConcreteWidget, GtkWidget, GtkWidgetClass>(obj);
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
