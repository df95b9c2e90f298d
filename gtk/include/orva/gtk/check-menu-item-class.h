/*
 * Pairs GtkCheckMenuItem with the CheckMenuItem proxy and names the GType that stands between
 * them.
 */
#ifndef ORVA_GTK_CHECK_MENU_ITEM_CLASS_H
#define ORVA_GTK_CHECK_MENU_ITEM_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/check-menu-item.h>

namespace Orva {
namespace Gtk {
namespace Private {

class CheckMenuItemClass
    : public Orva::Private::ClassRecord<CheckMenuItemClass, GtkCheckMenuItemClass> {
 public:
  typedef CheckMenuItem Proxy;
  typedef GtkCheckMenuItem Instance;
  static constexpr const char* type_name = "Orva_Gtk_CheckMenuItem";
  // The toolkit registers its type on the first call, so this is a function and not a constant set
  // during static initialisation.
  static GType parent_type() { return gtk_check_menu_item_get_type(); }
  static void class_init(GtkCheckMenuItemClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_CHECK_MENU_ITEM_CLASS_H
