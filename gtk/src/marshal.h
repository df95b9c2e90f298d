// The marshal functions of toolkit signals: the toolkit calls one with the
// instance, the signal's arguments and the connection record; it converts
// the arguments and invokes the record's slot.
#ifndef ORVA_GTK_SRC_MARSHAL_H
#define ORVA_GTK_SRC_MARSHAL_H

#include <glib-object.h>
#include <orva/base/slot.h>
#include <orva/gtk/gtk-signals.h>

#include <string>
#include <type_traits>

#include "convert.h"

namespace Orva {
namespace Gtk {
namespace Private {

template <class R>
struct ToolkitResult {
  typedef R type;
};
template <>
struct ToolkitResult<bool> {
  typedef gboolean type;
};

// `ToolkitArgs` are the signal's C argument types after the instance; the
// slot gets each one converted.
template <class SlotT, class... ToolkitArgs>
typename ToolkitResult<typename SlotT::result_type>::type marshal(GObject*, ToolkitArgs... args,
                                                                  gpointer data) {
  const SlotT* slot = static_cast<const SlotT*>(static_cast<ConnectionImpl*>(data)->slot());
  if constexpr (std::is_void<typename SlotT::result_type>::value) {
    slot->invoke(convert(args)...);
  } else {
    return slot->invoke(convert(args)...) ? TRUE : FALSE;
  }
}

// The marshal functions, by slot signature and toolkit arguments.
constexpr auto slot0_void_callback = &marshal<Slot0<void>>;
constexpr auto slot1_void_allocation_callback =
    &marshal<Slot1<void, const Allocation&>, GtkAllocation*>;
constexpr auto slot1_void_rectangle_callback =
    &marshal<Slot1<void, const Gdk::Rectangle&>, GdkRectangle*>;
constexpr auto slot1_void_requisitionptr_callback =
    &marshal<Slot1<void, Requisition*>, GtkRequisition*>;
constexpr auto slot1_void_statetype_callback = &marshal<Slot1<void, StateType>, GtkStateType>;
constexpr auto slot1_void_widget_callback = &marshal<Slot1<void, Widget*>, GtkWidget*>;
constexpr auto slot1_void_style_callback = &marshal<Slot1<void, Style*>, GtkStyle*>;

template <class View, class Record>
constexpr auto event_callback = &marshal<Slot1<bool, const View&>, Record*>;
constexpr auto slot1_bool_event_callback = event_callback<Gdk::Event, GdkEvent>;
constexpr auto slot1_bool_buttonevent_callback = event_callback<Gdk::EventButton, GdkEventButton>;
constexpr auto slot1_bool_scrollevent_callback = event_callback<Gdk::EventScroll, GdkEventScroll>;
constexpr auto slot1_bool_motionevent_callback = event_callback<Gdk::EventMotion, GdkEventMotion>;
constexpr auto slot1_bool_exposeevent_callback = event_callback<Gdk::EventExpose, GdkEventExpose>;
constexpr auto slot1_bool_keyevent_callback = event_callback<Gdk::EventKey, GdkEventKey>;
constexpr auto slot1_bool_crossingevent_callback =
    event_callback<Gdk::EventCrossing, GdkEventCrossing>;
constexpr auto slot1_bool_configureevent_callback =
    event_callback<Gdk::EventConfigure, GdkEventConfigure>;
constexpr auto slot1_bool_focusevent_callback = event_callback<Gdk::EventFocus, GdkEventFocus>;
constexpr auto slot1_bool_propertyevent_callback =
    event_callback<Gdk::EventProperty, GdkEventProperty>;
constexpr auto slot1_bool_selectionevent_callback =
    event_callback<Gdk::EventSelection, GdkEventSelection>;
constexpr auto slot1_bool_proximityevent_callback =
    event_callback<Gdk::EventProximity, GdkEventProximity>;
constexpr auto slot1_bool_visibilityevent_callback =
    event_callback<Gdk::EventVisibility, GdkEventVisibility>;
constexpr auto slot1_bool_clientevent_callback = event_callback<Gdk::EventClient, GdkEventClient>;

constexpr auto slot3_void_selectiondata_uint_uint_callback =
    &marshal<Slot3<void, SelectionData*, unsigned int, unsigned int>, GtkSelectionData*, guint,
             guint>;
constexpr auto slot2_void_constselectiondata_uint_callback =
    &marshal<Slot2<void, const SelectionData&, unsigned int>, GtkSelectionData*, guint>;
constexpr auto slot1_void_dragcontext_callback =
    &marshal<Slot1<void, DragContext*>, GdkDragContext*>;
constexpr auto slot4_void_dragcontext_selectiondata_uint_uint_callback =
    &marshal<Slot4<void, DragContext*, SelectionData*, unsigned int, unsigned int>, GdkDragContext*,
             GtkSelectionData*, guint, guint>;
constexpr auto slot2_void_dragcontext_uint_callback =
    &marshal<Slot2<void, DragContext*, unsigned int>, GdkDragContext*, guint>;
constexpr auto slot4_bool_dragcontext_int_int_uint_callback =
    &marshal<Slot4<bool, DragContext*, int, int, unsigned int>, GdkDragContext*, gint, gint, guint>;
constexpr auto slot6_void_dragcontext_int_int_selectiondata_uint_uint_callback =
    &marshal<Slot6<void, DragContext*, int, int, const SelectionData&, unsigned int, unsigned int>,
             GdkDragContext*, gint, gint, GtkSelectionData*, guint, guint>;
constexpr auto slot2_void_int_int_callback = &marshal<Slot2<void, int, int>, gint, gint>;
constexpr auto slot1_void_int_callback = &marshal<Slot1<void, int>, gint>;

// One boolean: the toolkit's non-zero is true.
void slot1_void_bool_callback(GObject* instance, gboolean value, gpointer data);
// Text only; the status bar's context id is dropped.
void slot1_void_uint_string_callback(GObject* instance, guint context_id, const gchar* text,
                                     gpointer data);
// Exactly `length` bytes of text, and the insertion position to write to.
void slot2_void_string_length_intp_callback(GObject* instance, const gchar* text, gint length,
                                            gint* position, gpointer data);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SRC_MARSHAL_H
