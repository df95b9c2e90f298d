/*
 * Provides the compile-time link between Viewport, the toolkit's instance struct and the GType
 * Orva_Gtk_Viewport.
 */
#ifndef ORVA_GTK_VIEWPORT_CLASS_H
#define ORVA_GTK_VIEWPORT_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/viewport.h>

namespace Orva {
namespace Gtk {
namespace Private {

class ViewportClass : public Orva::Private::ClassRecord<ViewportClass, GtkViewportClass> {
 public:
  typedef Viewport Proxy;
  typedef GtkViewport Instance;
  static constexpr const char* type_name = "Orva_Gtk_Viewport";
  // The call registers the toolkit's type if nothing has done so yet, so the parent exists before
  // a subtype needs it.
  static GType parent_type() { return gtk_viewport_get_type(); }
  static void class_init(GtkViewportClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_VIEWPORT_CLASS_H
