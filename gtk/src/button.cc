/*
 * Creates or wraps a GtkButton, runs the toolkit's own signal behaviour, and defines the objects
 * that describe its signals. Each of the five signals appears twice: as an _impl method that goes
 * to the original class function, and as a static object joining the signal's name to a callback
 * for slots without arguments.
 */
#include "orva/gtk/button.h"

#include "marshal.h"
#include "orva/gtk/button-class.h"
#include "proxy-dispatch.h"

namespace Orva {
namespace Gtk {

// The instance gets the proxy type rather than plain GtkButton, and the original class goes along
// with it to Bin.
Button::Button()
    : Bin(reinterpret_cast<GtkBin*>(g_object_new(Private::ButtonClass::proxy_type(), nullptr)),
          reinterpret_cast<GtkBinClass*>(Private::ButtonClass::original_class())) {}

Button::Button(GtkButton* instance, GtkButtonClass* klass)
    : Bin(reinterpret_cast<GtkBin*>(instance), reinterpret_cast<GtkBinClass*>(klass)) {}

Button::~Button() {}

// GTK reports whether the widget could be activated, but that result is dropped.
void Button::activate() {
  gtk_widget_activate(gtk_widget());
}

// Goes to the class function, because gtk_button_clicked would emit the signal again.
void Button::clicked_impl() {
  Private::call_original<&GtkButtonClass::clicked>(this, gtk_button());
}
void Button::pressed_impl() {
  Private::call_original<&GtkButtonClass::pressed>(this, gtk_button());
}
void Button::released_impl() {
  Private::call_original<&GtkButtonClass::released>(this, gtk_button());
}
void Button::enter_impl() {
  Private::call_original<&GtkButtonClass::enter>(this, gtk_button());
}
void Button::leave_impl() {
  Private::call_original<&GtkButtonClass::leave>(this, gtk_button());
}

// The string must be GTK's own name for the signal.
const TypedWrapSignal<Slot0<void>> Button::clicked_signal("clicked", Private::slot0_void_callback);
const TypedWrapSignal<Slot0<void>> Button::pressed_signal("pressed", Private::slot0_void_callback);
const TypedWrapSignal<Slot0<void>> Button::released_signal("released",
                                                           Private::slot0_void_callback);
const TypedWrapSignal<Slot0<void>> Button::enter_signal("enter", Private::slot0_void_callback);
const TypedWrapSignal<Slot0<void>> Button::leave_signal("leave", Private::slot0_void_callback);

}  // namespace Gtk
}  // namespace Orva
