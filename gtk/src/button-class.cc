/*
 * Extends the bin class setup with handlers for five button signals, and makes Button wrappers for
 * GtkButton objects.
 */
#include "orva/gtk/button-class.h"

#include "orva/gtk/bin-class.h"
#include "proxy-dispatch.h"

namespace Orva {
namespace Gtk {
namespace Private {

void ButtonClass::class_init(GtkButtonClass* klass) {
  BinClass::class_init(reinterpret_cast<GtkBinClass*>(klass));
  typedef GtkButtonClass K;
  // Each triple must name one signal throughout. The five class fields share a function type, so
  // their types alone do not reveal a mix-up.
  install_handler<&K::clicked, &Button::clicked_impl, &Button::on_clicked>(klass);
  install_handler<&K::pressed, &Button::pressed_impl, &Button::on_pressed>(klass);
  install_handler<&K::released, &Button::released_impl, &Button::on_released>(klass);
  install_handler<&K::enter, &Button::enter_impl, &Button::on_enter>(klass);
  install_handler<&K::leave, &Button::leave_impl, &Button::on_leave>(klass);
}

Orva::Object* ButtonClass::get_wrapper(GObject* obj) {
  return make<Button, GtkButton, GtkButtonClass>(obj);
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
