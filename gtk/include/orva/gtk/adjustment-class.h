/*
 * Ties the toolkit's GtkAdjustment to the Adjustment proxy: the ClassRecord base takes this class
 * as a template argument and finds the type name, parent type and hooks in its static members.
 */
#ifndef ORVA_GTK_ADJUSTMENT_CLASS_H
#define ORVA_GTK_ADJUSTMENT_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/adjustment.h>

namespace Orva {
namespace Gtk {
namespace Private {

class AdjustmentClass : public Orva::Private::ClassRecord<AdjustmentClass, GtkAdjustmentClass> {
 public:
  typedef Adjustment Proxy;
  typedef GtkAdjustment Instance;
  static constexpr const char* type_name = "Orva_Gtk_Adjustment";
  static GType parent_type() { return gtk_adjustment_get_type(); }
  // Static like the rest, since no record object is needed to set up a class.
  static void class_init(GtkAdjustmentClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_ADJUSTMENT_CLASS_H
