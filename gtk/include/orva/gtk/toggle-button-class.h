/*
 * Connects ToggleButton with the GType Orva_Gtk_ToggleButton, derived from the toolkit's toggle
 * button.
 */
#ifndef ORVA_GTK_TOGGLE_BUTTON_CLASS_H
#define ORVA_GTK_TOGGLE_BUTTON_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/toggle-button.h>

namespace Orva {
namespace Gtk {
namespace Private {

// Passing the class to its own base lets the template use these static members without virtual
// calls, so they have to stay public.
class ToggleButtonClass
    : public Orva::Private::ClassRecord<ToggleButtonClass, GtkToggleButtonClass> {
 public:
  typedef ToggleButton Proxy;
  typedef GtkToggleButton Instance;
  static constexpr const char* type_name = "Orva_Gtk_ToggleButton";
  static GType parent_type() { return gtk_toggle_button_get_type(); }
  static void class_init(GtkToggleButtonClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_TOGGLE_BUTTON_CLASS_H
