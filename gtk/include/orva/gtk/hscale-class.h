/*
 * Ties the proxy HScale to the toolkit's GtkHScale and describes the type "Orva_Gtk_HScale"
 * derived from it.
 */
#ifndef ORVA_GTK_HSCALE_CLASS_H
#define ORVA_GTK_HSCALE_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/hscale.h>

namespace Orva {
namespace Gtk {
namespace Private {

class HScaleClass : public Orva::Private::ClassRecord<HScaleClass, GtkHScaleClass> {
 public:
  typedef HScale Proxy;
  typedef GtkHScale Instance;
  static constexpr const char* type_name = "Orva_Gtk_HScale";
  static GType parent_type() { return gtk_hscale_get_type(); }
  static void class_init(GtkHScaleClass* klass);
  // Returns the base class, so a caller that wants an HScale has to cast down.
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_HSCALE_CLASS_H
