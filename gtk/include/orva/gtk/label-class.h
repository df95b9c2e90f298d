/*
 * Record of the type "Orva_Gtk_Label", with the toolkit's GtkLabel as its parent and Label as its
 * proxy class.
 */
#ifndef ORVA_GTK_LABEL_CLASS_H
#define ORVA_GTK_LABEL_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/label.h>

namespace Orva {
namespace Gtk {
namespace Private {

// Passing itself to the base lets the template reach these static members without virtual calls.
class LabelClass : public Orva::Private::ClassRecord<LabelClass, GtkLabelClass> {
 public:
  typedef Label Proxy;
  typedef GtkLabel Instance;
  static constexpr const char* type_name = "Orva_Gtk_Label";
  static GType parent_type() { return gtk_label_get_type(); }
  static void class_init(GtkLabelClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_LABEL_CLASS_H
