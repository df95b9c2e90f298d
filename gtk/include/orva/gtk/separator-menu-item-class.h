/*
 * Gives ClassRecord the name, parent and class functions of the library's subtype of the toolkit's
 * separator menu item.
 */
#ifndef ORVA_GTK_SEPARATOR_MENU_ITEM_CLASS_H
#define ORVA_GTK_SEPARATOR_MENU_ITEM_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/separator-menu-item.h>

namespace Orva {
namespace Gtk {
namespace Private {

class SeparatorMenuItemClass
    : public Orva::Private::ClassRecord<SeparatorMenuItemClass, GtkSeparatorMenuItemClass> {
 public:
  typedef SeparatorMenuItem Proxy;
  typedef GtkSeparatorMenuItem Instance;
  // GType names are unique within a process, so the Orva_Gtk_ prefix keeps this one apart from the
  // toolkit's GtkSeparatorMenuItem.
  static constexpr const char* type_name = "Orva_Gtk_SeparatorMenuItem";
  static GType parent_type() { return gtk_separator_menu_item_get_type(); }
  static void class_init(GtkSeparatorMenuItemClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SEPARATOR_MENU_ITEM_CLASS_H
