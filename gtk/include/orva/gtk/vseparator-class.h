/*
 * Joins VSeparator to a GType below the toolkit's vertical separator, using ClassRecord with the
 * class itself as argument.
 */
#ifndef ORVA_GTK_VSEPARATOR_CLASS_H
#define ORVA_GTK_VSEPARATOR_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/vseparator.h>

namespace Orva {
namespace Gtk {
namespace Private {

class VSeparatorClass : public Orva::Private::ClassRecord<VSeparatorClass, GtkVSeparatorClass> {
 public:
  typedef VSeparator Proxy;
  typedef GtkVSeparator Instance;
  static constexpr const char* type_name = "Orva_Gtk_VSeparator";
  static GType parent_type() { return gtk_vseparator_get_type(); }
  static void class_init(GtkVSeparatorClass* klass);
  // Takes a plain GObject, so the argument's static type does not tell which class the instance
  // has.
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_VSEPARATOR_CLASS_H
