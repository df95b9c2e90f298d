/*
 * Record that links the proxy RcStyle to the toolkit's GtkRcStyle through the derived type
 * "Orva_Gtk_RcStyle".
 */
#ifndef ORVA_GTK_RC_STYLE_CLASS_H
#define ORVA_GTK_RC_STYLE_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/rc-style.h>

namespace Orva {
namespace Gtk {
namespace Private {

class RcStyleClass : public Orva::Private::ClassRecord<RcStyleClass, GtkRcStyleClass> {
 public:
  typedef RcStyle Proxy;
  typedef GtkRcStyle Instance;
  static constexpr const char* type_name = "Orva_Gtk_RcStyle";
  static GType parent_type() { return gtk_rc_style_get_type(); }
  static void class_init(GtkRcStyleClass* klass);
  // Takes a GObject, the base that resource styles share with widgets, since a GtkRcStyle is no
  // GtkObject.
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_RC_STYLE_CLASS_H
