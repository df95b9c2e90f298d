/*
 * Describes the type "Orva_Gtk_MenuItem" to the ClassRecord template, with the toolkit's
 * GtkMenuItem as parent and MenuItem as proxy class.
 */
#ifndef ORVA_GTK_MENU_ITEM_CLASS_H
#define ORVA_GTK_MENU_ITEM_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/menu-item.h>

namespace Orva {
namespace Gtk {
namespace Private {

class MenuItemClass : public Orva::Private::ClassRecord<MenuItemClass, GtkMenuItemClass> {
 public:
  typedef MenuItem Proxy;
  typedef GtkMenuItem Instance;
  static constexpr const char* type_name = "Orva_Gtk_MenuItem";
  static GType parent_type() { return gtk_menu_item_get_type(); }
  // Works on the class structure that all instances of one type share, not on an instance.
  static void class_init(GtkMenuItemClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_MENU_ITEM_CLASS_H
