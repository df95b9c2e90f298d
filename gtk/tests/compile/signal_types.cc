// Declarations the compiler must refuse: a toolkit signal or a bridged class
// function whose library types do not fit the toolkit's. Built once per case
// (SIGNAL_TYPES_CASE); case 0 is the same declarations, correct, and must
// build, so that the refusals cannot come from a broken file.
#include <orva/gdk/drag-context-class.h>
#include <orva/gtk/drag-context.h>
#include <orva/gtk/editable-class.h>
#include <orva/gtk/style-class.h>
#include <orva/gtk/widget-class.h>

#include "marshal.h"
#include "proxy-dispatch.h"

using namespace Orva;
using Gtk::DragContext;
using Gtk::SelectionData;
using Gtk::TypedWrapSignal;

namespace {

#if SIGNAL_TYPES_CASE == 1
// A key-press signal given the button-event marshal.
[[maybe_unused]] const TypedWrapSignal<Slot1<bool, const Gdk::EventKey&>> key_press(
    "key_press_event", Gtk::Private::class_marshal<&GtkWidgetClass::button_press_event>);
#elif SIGNAL_TYPES_CASE == 2
// A slot without arguments given the six-argument marshal.
[[maybe_unused]] const TypedWrapSignal<Slot0<void>> clicked(
    "clicked", Gtk::Private::class_marshal<&GtkWidgetClass::drag_data_received>);
#elif SIGNAL_TYPES_CASE == 3
// A slot without arguments given a named marshal of another slot type.
[[maybe_unused]] const TypedWrapSignal<Slot0<void>> clicked(
    "clicked", Gtk::Private::slot2_void_int_int_callback);
#elif SIGNAL_TYPES_CASE == 4
// A signal whose slot returns a result the toolkit's handler does not.
[[maybe_unused]] const TypedWrapSignal<Slot0<bool>> clicked(
    "clicked", Gtk::Private::class_marshal<&GtkButtonClass::clicked>);
#else
[[maybe_unused]] const TypedWrapSignal<Slot1<bool, const Gdk::EventKey&>> key_press(
    "key_press_event", Gtk::Private::class_marshal<&GtkWidgetClass::key_press_event>);
[[maybe_unused]] const TypedWrapSignal<
    Slot6<void, DragContext*, int, int, const SelectionData&, unsigned int, unsigned int>>
    drag_data_received("drag_data_received",
                       Gtk::Private::class_marshal<&GtkWidgetClass::drag_data_received>);
[[maybe_unused]] const TypedWrapSignal<Slot2<void, int, int>> range(
    "range", Gtk::Private::slot2_void_int_int_callback);
[[maybe_unused]] const TypedWrapSignal<Slot0<void>> clicked(
    "clicked", Gtk::Private::class_marshal<&GtkButtonClass::clicked>);
#endif

// A class function redirected to a method of another signature.
struct Probe : Gtk::Widget {
  static void install(GtkWidgetClass* klass) {
#if SIGNAL_TYPES_CASE == 5
    Gtk::Private::install_event<&GtkWidgetClass::key_press_event, &Probe::button_press_event_impl,
                                &Probe::on_button_press_event>(klass);
#else
    Gtk::Private::install_event<&GtkWidgetClass::key_press_event, &Probe::key_press_event_impl,
                                &Probe::on_key_press_event>(klass);
#endif
  }
};

// A class function of a toolkit interface whose type no record names: the
// bridge could not find the interface's vtable in a class.
#if SIGNAL_TYPES_CASE == 6
[[maybe_unused]] void (*const interface_probe)(GtkCellEditable*) =
    &Gtk::Private::call_toolkit<&GtkCellEditableIface::editing_done, GtkCellEditable>;
#else
[[maybe_unused]] void (*const interface_probe)(GtkEditable*) =
    &Gtk::Private::call_toolkit<&GtkEditableClass::changed, GtkEditable>;
#endif

}  // namespace

void (*signal_types_probe)(GtkWidgetClass*) = &Probe::install;
