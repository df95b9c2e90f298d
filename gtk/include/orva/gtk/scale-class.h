/*
 * Record of the type "Orva_Gtk_Scale", derived from the toolkit's GtkScale and represented by the
 * proxy class Scale.
 */
#ifndef ORVA_GTK_SCALE_CLASS_H
#define ORVA_GTK_SCALE_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/scale.h>

namespace Orva {
namespace Gtk {
namespace Private {

class ScaleClass : public Orva::Private::ClassRecord<ScaleClass, GtkScaleClass> {
 public:
  typedef Scale Proxy;
  // The C structure of the parent, the same type that Scale's wrapping constructor takes.
  typedef GtkScale Instance;
  static constexpr const char* type_name = "Orva_Gtk_Scale";
  static GType parent_type() { return gtk_scale_get_type(); }
  static void class_init(GtkScaleClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SCALE_CLASS_H
