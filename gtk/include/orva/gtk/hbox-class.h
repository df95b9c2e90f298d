/*
 * Ties the proxy HBox to the toolkit's GtkHBox, and gives the ClassRecord template the name,
 * parent and set-up functions of the type "Orva_Gtk_HBox".
 */
#ifndef ORVA_GTK_HBOX_CLASS_H
#define ORVA_GTK_HBOX_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/hbox.h>

namespace Orva {
namespace Gtk {
namespace Private {

class HBoxClass : public Orva::Private::ClassRecord<HBoxClass, GtkHBoxClass> {
 public:
  typedef HBox Proxy;
  typedef GtkHBox Instance;
  static constexpr const char* type_name = "Orva_Gtk_HBox";
  // A function rather than a constant, since a GType is only known at run time.
  static GType parent_type() { return gtk_hbox_get_type(); }
  static void class_init(GtkHBoxClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_HBOX_CLASS_H
