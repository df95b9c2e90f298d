/*
 * Ties the proxy RadioMenuItem to the toolkit's GtkRadioMenuItem and describes the derived type
 * "Orva_Gtk_RadioMenuItem".
 */
#ifndef ORVA_GTK_RADIO_MENU_ITEM_CLASS_H
#define ORVA_GTK_RADIO_MENU_ITEM_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/radio-menu-item.h>

namespace Orva {
namespace Gtk {
namespace Private {

class RadioMenuItemClass
    : public Orva::Private::ClassRecord<RadioMenuItemClass, GtkRadioMenuItemClass> {
 public:
  typedef RadioMenuItem Proxy;
  typedef GtkRadioMenuItem Instance;
  static constexpr const char* type_name = "Orva_Gtk_RadioMenuItem";
  // The parent is a menu item, unrelated to GtkRadioButton, though the toolkit lets both form
  // groups with one active member.
  static GType parent_type() { return gtk_radio_menu_item_get_type(); }
  static void class_init(GtkRadioMenuItemClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_RADIO_MENU_ITEM_CLASS_H
