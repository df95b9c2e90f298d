/*
 * Defines for ClassRecord a subtype of the toolkit's vertical button box that belongs to the proxy
 * VButtonBox.
 */
#ifndef ORVA_GTK_VBUTTON_BOX_CLASS_H
#define ORVA_GTK_VBUTTON_BOX_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/vbutton-box.h>

namespace Orva {
namespace Gtk {
namespace Private {

class VButtonBoxClass : public Orva::Private::ClassRecord<VButtonBoxClass, GtkVButtonBoxClass> {
 public:
  typedef VButtonBox Proxy;
  typedef GtkVButtonBox Instance;
  static constexpr const char* type_name = "Orva_Gtk_VButtonBox";
  static GType parent_type() { return gtk_vbutton_box_get_type(); }
  // Typed with the toolkit's class struct, which a GObject subtype's class struct begins with.
  static void class_init(GtkVButtonBoxClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_VBUTTON_BOX_CLASS_H
