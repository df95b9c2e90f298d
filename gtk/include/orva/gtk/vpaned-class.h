/*
 * Places the GType Orva_Gtk_VPaned under the toolkit's vertical paned type and ties it to the
 * proxy VPaned.
 */
#ifndef ORVA_GTK_VPANED_CLASS_H
#define ORVA_GTK_VPANED_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/vpaned.h>

namespace Orva {
namespace Gtk {
namespace Private {

class VPanedClass : public Orva::Private::ClassRecord<VPanedClass, GtkVPanedClass> {
 public:
  typedef VPaned Proxy;
  typedef GtkVPaned Instance;
  // This is the name GObject reports for such instances at run time, for example in its warnings.
  static constexpr const char* type_name = "Orva_Gtk_VPaned";
  static GType parent_type() { return gtk_vpaned_get_type(); }
  static void class_init(GtkVPanedClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_VPANED_CLASS_H
