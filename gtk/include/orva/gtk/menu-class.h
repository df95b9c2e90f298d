/*
 * Record of the type "Orva_Gtk_Menu", derived from the toolkit's GtkMenu and represented by the
 * proxy class Menu.
 */
#ifndef ORVA_GTK_MENU_CLASS_H
#define ORVA_GTK_MENU_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/menu.h>

namespace Orva {
namespace Gtk {
namespace Private {

class MenuClass : public Orva::Private::ClassRecord<MenuClass, GtkMenuClass> {
 public:
  // Proxy, Instance and the class structure in the base's arguments must all describe the same
  // toolkit type.
  typedef Menu Proxy;
  typedef GtkMenu Instance;
  static constexpr const char* type_name = "Orva_Gtk_Menu";
  static GType parent_type() { return gtk_menu_get_type(); }
  static void class_init(GtkMenuClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_MENU_CLASS_H
