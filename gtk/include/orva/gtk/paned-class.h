/*
 * Record that links the proxy Paned to the toolkit's GtkPaned through the derived type
 * "Orva_Gtk_Paned".
 */
#ifndef ORVA_GTK_PANED_CLASS_H
#define ORVA_GTK_PANED_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/paned.h>

namespace Orva {
namespace Gtk {
namespace Private {

class PanedClass : public Orva::Private::ClassRecord<PanedClass, GtkPanedClass> {
 public:
  // Paned has a pure virtual destructor, so no object of exactly this class can be made.
  typedef Paned Proxy;
  typedef GtkPaned Instance;
  static constexpr const char* type_name = "Orva_Gtk_Paned";
  static GType parent_type() { return gtk_paned_get_type(); }
  static void class_init(GtkPanedClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_PANED_CLASS_H
