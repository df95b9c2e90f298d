/*
 * Record of the type "Orva_Gtk_HSeparator", whose parent is the toolkit's GtkHSeparator and whose
 * proxy class is HSeparator.
 */
#ifndef ORVA_GTK_HSEPARATOR_CLASS_H
#define ORVA_GTK_HSEPARATOR_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/hseparator.h>

namespace Orva {
namespace Gtk {
namespace Private {

// The base is spelled from Orva because a bare Private here means Gtk::Private.
class HSeparatorClass : public Orva::Private::ClassRecord<HSeparatorClass, GtkHSeparatorClass> {
 public:
  typedef HSeparator Proxy;
  typedef GtkHSeparator Instance;
  static constexpr const char* type_name = "Orva_Gtk_HSeparator";
  static GType parent_type() { return gtk_hseparator_get_type(); }
  static void class_init(GtkHSeparatorClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_HSEPARATOR_CLASS_H
