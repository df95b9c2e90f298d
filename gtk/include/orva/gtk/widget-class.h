#ifndef ORVA_GTK_WIDGET_CLASS_H
#define ORVA_GTK_WIDGET_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/widget.h>

namespace Orva {
namespace Gtk {
namespace Private {

// Points the toolkit object's destroy and the widget class functions at the
// proxy.
class WidgetClass : public Orva::Private::ClassRecord<WidgetClass, GtkWidgetClass> {
 public:
  typedef Widget Proxy;
  typedef GtkWidget Instance;
  static constexpr const char* type_name = "Orva_Gtk_Widget";
  static GType parent_type() { return gtk_widget_get_type(); }
  static void class_init(GtkWidgetClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_WIDGET_CLASS_H
