/*
 * Ties the proxy MenuBar to the toolkit's GtkMenuBar and describes the derived type
 * "Orva_Gtk_MenuBar".
 */
#ifndef ORVA_GTK_MENU_BAR_CLASS_H
#define ORVA_GTK_MENU_BAR_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/menu-bar.h>

namespace Orva {
namespace Gtk {
namespace Private {

class MenuBarClass : public Orva::Private::ClassRecord<MenuBarClass, GtkMenuBarClass> {
 public:
  typedef MenuBar Proxy;
  typedef GtkMenuBar Instance;
  static constexpr const char* type_name = "Orva_Gtk_MenuBar";
  // GtkMenuBar itself, not its ancestor GtkMenuShell, so the new type inherits the bar's own
  // layout.
  static GType parent_type() { return gtk_menu_bar_get_type(); }
  static void class_init(GtkMenuBarClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_MENU_BAR_CLASS_H
