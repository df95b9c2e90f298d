/*
 * Describes the type "Orva_Gtk_Invisible" to the ClassRecord template: its parent is the toolkit's
 * GtkInvisible and its proxy class Invisible.
 */
#ifndef ORVA_GTK_INVISIBLE_CLASS_H
#define ORVA_GTK_INVISIBLE_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/invisible.h>

namespace Orva {
namespace Gtk {
namespace Private {

class InvisibleClass : public Orva::Private::ClassRecord<InvisibleClass, GtkInvisibleClass> {
 public:
  typedef Invisible Proxy;
  typedef GtkInvisible Instance;
  static constexpr const char* type_name = "Orva_Gtk_Invisible";
  // The toolkit registers its own type on the first call of this getter.
  static GType parent_type() { return gtk_invisible_get_type(); }
  static void class_init(GtkInvisibleClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_INVISIBLE_CLASS_H
