/*
 * Record of the type "Orva_Gtk_OptionMenu", derived from the toolkit's GtkOptionMenu and
 * represented by the proxy class OptionMenu.
 */
#ifndef ORVA_GTK_OPTION_MENU_CLASS_H
#define ORVA_GTK_OPTION_MENU_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/option-menu.h>

namespace Orva {
namespace Gtk {
namespace Private {

class OptionMenuClass : public Orva::Private::ClassRecord<OptionMenuClass, GtkOptionMenuClass> {
 public:
  typedef OptionMenu Proxy;
  typedef GtkOptionMenu Instance;
  static constexpr const char* type_name = "Orva_Gtk_OptionMenu";
  // In the toolkit GtkOptionMenu is a button that shows a menu, not a kind of GtkMenu.
  static GType parent_type() { return gtk_option_menu_get_type(); }
  static void class_init(GtkOptionMenuClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_OPTION_MENU_CLASS_H
