/*
 * Wraps GtkButton as a proxy whose five signals can be handled in two ways: by overriding virtual
 * methods in a derived class, or by connecting slots through the sig_ accessors. A connected slot
 * runs after the class default handler.
 */
#ifndef ORVA_GTK_BUTTON_H
#define ORVA_GTK_BUTTON_H

#include <orva/gtk/bin.h>

namespace Orva {
namespace Gtk {

namespace Private {
class ButtonClass;
}

class Button : public Bin {
 public:
  Button(GtkButton* instance, GtkButtonClass* klass);
  ~Button() override;

  // An unchecked cast: it relies on the wrapped object being a GtkButton.
  GtkButton* gtk_button() const { return reinterpret_cast<GtkButton*>(g_object()); }

  // A new "Orva_Gtk_Button" instance, floating, with no child.
  Button();

  virtual void activate();

  // The returned value holds a plain pointer to this button, so connect while the button is alive.
  VoidSignal sig_clicked() { return {this, &clicked_signal}; }
  VoidSignal sig_pressed() { return {this, &pressed_signal}; }
  VoidSignal sig_released() { return {this, &released_signal}; }
  VoidSignal sig_enter() { return {this, &enter_signal}; }
  VoidSignal sig_leave() { return {this, &leave_signal}; }

  static const TypedWrapSignal<Slot0<void>> clicked_signal, pressed_signal, released_signal,
      enter_signal, leave_signal;

 protected:
  virtual void clicked_impl();
  virtual void pressed_impl();
  virtual void released_impl();
  virtual void enter_impl();
  virtual void leave_impl();
  // The on_ hooks are empty here, so an override need not call the base version.
  virtual void on_clicked() {}
  virtual void on_pressed() {}
  virtual void on_released() {}
  virtual void on_enter() {}
  virtual void on_leave() {}

 private:
  friend class Private::ButtonClass;
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_BUTTON_H
