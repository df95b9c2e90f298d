/*
 * Pairs the proxy Table with a subtype of the toolkit's table.
 */
#ifndef ORVA_GTK_TABLE_CLASS_H
#define ORVA_GTK_TABLE_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/table.h>

namespace Orva {
namespace Gtk {
namespace Private {

class TableClass : public Orva::Private::ClassRecord<TableClass, GtkTableClass> {
 public:
  typedef Table Proxy;
  // Has to be the struct of the type parent_type returns, as a GObject subtype's instance cannot
  // be smaller than its parent's.
  typedef GtkTable Instance;
  static constexpr const char* type_name = "Orva_Gtk_Table";
  static GType parent_type() { return gtk_table_get_type(); }
  static void class_init(GtkTableClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_TABLE_CLASS_H
