/*
 * Sets out a GType named Orva_Gtk_Style below the toolkit's style, which is a GObject but not a
 * GtkObject, so the record starts from GtkStyleClass and has no widget class functions.
 */
#ifndef ORVA_GTK_STYLE_CLASS_H
#define ORVA_GTK_STYLE_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/style.h>

namespace Orva {
namespace Gtk {
namespace Private {

class StyleClass : public Orva::Private::ClassRecord<StyleClass, GtkStyleClass> {
 public:
  typedef Style Proxy;
  typedef GtkStyle Instance;
  static constexpr const char* type_name = "Orva_Gtk_Style";
  static GType parent_type() { return gtk_style_get_type(); }
  static void class_init(GtkStyleClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_STYLE_CLASS_H
