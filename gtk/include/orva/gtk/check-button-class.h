/*
 * Supplies the ClassRecord base with what it needs to derive a proxy type from GtkCheckButton.
 */
#ifndef ORVA_GTK_CHECK_BUTTON_CLASS_H
#define ORVA_GTK_CHECK_BUTTON_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/check-button.h>

namespace Orva {
namespace Gtk {
namespace Private {

class CheckButtonClass : public Orva::Private::ClassRecord<CheckButtonClass, GtkCheckButtonClass> {
 public:
  typedef CheckButton Proxy;
  typedef GtkCheckButton Instance;
  static constexpr const char* type_name = "Orva_Gtk_CheckButton";
  // Deriving from the toolkit's type bypasses "Orva_Gtk_Button": what ButtonClass::class_init sets
  // there does not reach this type by GObject inheritance.
  static GType parent_type() { return gtk_check_button_get_type(); }
  static void class_init(GtkCheckButtonClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_CHECK_BUTTON_CLASS_H
