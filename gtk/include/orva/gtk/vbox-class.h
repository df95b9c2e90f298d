/*
 * Pairs the proxy VBox with the GType Orva_Gtk_VBox, the type its constructors make instances of.
 */
#ifndef ORVA_GTK_VBOX_CLASS_H
#define ORVA_GTK_VBOX_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/vbox.h>

namespace Orva {
namespace Gtk {
namespace Private {

class VBoxClass : public Orva::Private::ClassRecord<VBoxClass, GtkVBoxClass> {
 public:
  // VBox names this class in turn as its Record, so either one leads to the other at compile time.
  typedef VBox Proxy;
  typedef GtkVBox Instance;
  static constexpr const char* type_name = "Orva_Gtk_VBox";
  static GType parent_type() { return gtk_vbox_get_type(); }
  static void class_init(GtkVBoxClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_VBOX_CLASS_H
