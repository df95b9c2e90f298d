/*
 * Supplies the ClassRecord base with what it needs to derive a proxy type from GtkButtonBox.
 */
#ifndef ORVA_GTK_BUTTON_BOX_CLASS_H
#define ORVA_GTK_BUTTON_BOX_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/button-box.h>

namespace Orva {
namespace Gtk {
namespace Private {

class ButtonBoxClass : public Orva::Private::ClassRecord<ButtonBoxClass, GtkButtonBoxClass> {
 public:
  typedef ButtonBox Proxy;
  typedef GtkButtonBox Instance;
  static constexpr const char* type_name = "Orva_Gtk_ButtonBox";
  // The parent is the toolkit's type and not "Orva_Gtk_Box", so class slots set for Box's proxy
  // type are not inherited from there.
  static GType parent_type() { return gtk_button_box_get_type(); }
  static void class_init(GtkButtonBoxClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_BUTTON_BOX_CLASS_H
