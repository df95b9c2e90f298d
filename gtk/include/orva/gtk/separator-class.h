/*
 * Describes a GType derived from the toolkit's separator to the ClassRecord template, and binds it
 * to the proxy Separator.
 */
#ifndef ORVA_GTK_SEPARATOR_CLASS_H
#define ORVA_GTK_SEPARATOR_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/separator.h>

namespace Orva {
namespace Gtk {
namespace Private {

class SeparatorClass : public Orva::Private::ClassRecord<SeparatorClass, GtkSeparatorClass> {
 public:
  typedef Separator Proxy;
  typedef GtkSeparator Instance;
  static constexpr const char* type_name = "Orva_Gtk_Separator";
  // A function and not a constant, since GType ids are handed out at run time.
  static GType parent_type() { return gtk_separator_get_type(); }
  static void class_init(GtkSeparatorClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SEPARATOR_CLASS_H
