/*
 * Holds the type data that joins the proxy VScale to a subtype of the toolkit's vertical scale.
 */
#ifndef ORVA_GTK_VSCALE_CLASS_H
#define ORVA_GTK_VSCALE_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/vscale.h>

namespace Orva {
namespace Gtk {
namespace Private {

class VScaleClass : public Orva::Private::ClassRecord<VScaleClass, GtkVScaleClass> {
 public:
  typedef VScale Proxy;
  // This struct, GtkVScaleClass and parent_type describe one toolkit type, so a change to one
  // means changing all three.
  typedef GtkVScale Instance;
  static constexpr const char* type_name = "Orva_Gtk_VScale";
  static GType parent_type() { return gtk_vscale_get_type(); }
  static void class_init(GtkVScaleClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_VSCALE_CLASS_H
