/*
 * Record that links the proxy Item to the toolkit's GtkItem through a derived type,
 * "Orva_Gtk_Item".
 */
#ifndef ORVA_GTK_ITEM_CLASS_H
#define ORVA_GTK_ITEM_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/item.h>

namespace Orva {
namespace Gtk {
namespace Private {

class ItemClass : public Orva::Private::ClassRecord<ItemClass, GtkItemClass> {
 public:
  typedef Item Proxy;
  typedef GtkItem Instance;
  static constexpr const char* type_name = "Orva_Gtk_Item";
  // GtkItem is abstract in the toolkit, but a type derived from it need not be.
  static GType parent_type() { return gtk_item_get_type(); }
  static void class_init(GtkItemClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_ITEM_CLASS_H
