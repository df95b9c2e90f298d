/*
 * Record of the type "Orva_Gtk_HPaned", derived from the toolkit's GtkHPaned and represented in
 * C++ by HPaned.
 */
#ifndef ORVA_GTK_HPANED_CLASS_H
#define ORVA_GTK_HPANED_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/hpaned.h>

namespace Orva {
namespace Gtk {
namespace Private {

class HPanedClass : public Orva::Private::ClassRecord<HPanedClass, GtkHPanedClass> {
 public:
  typedef HPaned Proxy;
  typedef GtkHPaned Instance;
  static constexpr const char* type_name = "Orva_Gtk_HPaned";
  static GType parent_type() { return gtk_hpaned_get_type(); }
  // The structure is the parent's own, so the new type adds no class fields.
  static void class_init(GtkHPanedClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_HPANED_CLASS_H
