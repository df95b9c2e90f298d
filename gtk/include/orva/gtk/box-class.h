/*
 * Supplies the ClassRecord base with what it needs to derive a proxy type from GtkBox.
 */
#ifndef ORVA_GTK_BOX_CLASS_H
#define ORVA_GTK_BOX_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/box.h>

namespace Orva {
namespace Gtk {
namespace Private {

class BoxClass : public Orva::Private::ClassRecord<BoxClass, GtkBoxClass> {
 public:
  typedef Box Proxy;
  typedef GtkBox Instance;
  static constexpr const char* type_name = "Orva_Gtk_Box";
  static GType parent_type() { return gtk_box_get_type(); }
  static void class_init(GtkBoxClass* klass);
  // Box has a pure virtual destructor, so a wrapper made here must be of a derived class such as
  // ConcreteBox.
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_BOX_CLASS_H
