/*
 * Record of the type "Orva_Gtk_Misc", with the toolkit's GtkMisc as its parent and Misc as its
 * proxy class.
 */
#ifndef ORVA_GTK_MISC_CLASS_H
#define ORVA_GTK_MISC_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/misc.h>

namespace Orva {
namespace Gtk {
namespace Private {

class MiscClass : public Orva::Private::ClassRecord<MiscClass, GtkMiscClass> {
 public:
  typedef Misc Proxy;
  typedef GtkMisc Instance;
  static constexpr const char* type_name = "Orva_Gtk_Misc";
  // In the toolkit GtkMisc is an abstract base, from which GtkLabel for one derives.
  static GType parent_type() { return gtk_misc_get_type(); }
  static void class_init(GtkMiscClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_MISC_CLASS_H
