/*
 * Record that links the proxy MenuShell to the toolkit's GtkMenuShell through the derived type
 * "Orva_Gtk_MenuShell".
 */
#ifndef ORVA_GTK_MENU_SHELL_CLASS_H
#define ORVA_GTK_MENU_SHELL_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/menu-shell.h>

namespace Orva {
namespace Gtk {
namespace Private {

class MenuShellClass : public Orva::Private::ClassRecord<MenuShellClass, GtkMenuShellClass> {
 public:
  typedef MenuShell Proxy;
  typedef GtkMenuShell Instance;
  static constexpr const char* type_name = "Orva_Gtk_MenuShell";
  // GtkMenuShell is the toolkit's common base of menus and menu bars, which have records of their
  // own.
  static GType parent_type() { return gtk_menu_shell_get_type(); }
  static void class_init(GtkMenuShellClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_MENU_SHELL_CLASS_H
