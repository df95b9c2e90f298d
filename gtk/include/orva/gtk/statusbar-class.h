/*
 * Links the proxy Statusbar with the GType Orva_Gtk_Statusbar, a child of the toolkit's own
 * statusbar type.
 */
#ifndef ORVA_GTK_STATUSBAR_CLASS_H
#define ORVA_GTK_STATUSBAR_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/statusbar.h>

namespace Orva {
namespace Gtk {
namespace Private {

class StatusbarClass : public Orva::Private::ClassRecord<StatusbarClass, GtkStatusbarClass> {
 public:
  typedef Statusbar Proxy;
  typedef GtkStatusbar Instance;
  static constexpr const char* type_name = "Orva_Gtk_Statusbar";
  static GType parent_type() { return gtk_statusbar_get_type(); }
  static void class_init(GtkStatusbarClass* klass);
  // Returns the base Object, so the signature does not depend on the proxy class.
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_STATUSBAR_CLASS_H
