/*
 * Record of the type "Orva_Gtk_Range", with the toolkit's GtkRange as its parent and Range as its
 * proxy class.
 */
#ifndef ORVA_GTK_RANGE_CLASS_H
#define ORVA_GTK_RANGE_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/range.h>

namespace Orva {
namespace Gtk {
namespace Private {

class RangeClass : public Orva::Private::ClassRecord<RangeClass, GtkRangeClass> {
 public:
  // Range is abstract in C++, so only objects of classes derived from it can exist.
  typedef Range Proxy;
  typedef GtkRange Instance;
  static constexpr const char* type_name = "Orva_Gtk_Range";
  static GType parent_type() { return gtk_range_get_type(); }
  static void class_init(GtkRangeClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_RANGE_CLASS_H
