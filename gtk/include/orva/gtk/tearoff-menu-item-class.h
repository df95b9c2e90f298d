/*
 * Supplies the static description of a subtype of the toolkit's tearoff menu item, made for the
 * proxy TearoffMenuItem.
 */
#ifndef ORVA_GTK_TEAROFF_MENU_ITEM_CLASS_H
#define ORVA_GTK_TEAROFF_MENU_ITEM_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/tearoff-menu-item.h>

namespace Orva {
namespace Gtk {
namespace Private {

class TearoffMenuItemClass
    : public Orva::Private::ClassRecord<TearoffMenuItemClass, GtkTearoffMenuItemClass> {
 public:
  typedef TearoffMenuItem Proxy;
  typedef GtkTearoffMenuItem Instance;
  static constexpr const char* type_name = "Orva_Gtk_TearoffMenuItem";
  static GType parent_type() { return gtk_tearoff_menu_item_get_type(); }
  // Takes the toolkit's own class struct, because the record names no extended one with further
  // class fields.
  static void class_init(GtkTearoffMenuItemClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_TEAROFF_MENU_ITEM_CLASS_H
