/*
 * Record of the type "Orva_Gtk_HButtonBox", which has the toolkit's GtkHButtonBox as its parent
 * and HButtonBox as its proxy class.
 */
#ifndef ORVA_GTK_HBUTTON_BOX_CLASS_H
#define ORVA_GTK_HBUTTON_BOX_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/hbutton-box.h>

namespace Orva {
namespace Gtk {
namespace Private {

class HButtonBoxClass : public Orva::Private::ClassRecord<HButtonBoxClass, GtkHButtonBoxClass> {
 public:
  typedef HButtonBox Proxy;
  typedef GtkHButtonBox Instance;
  // GObject knows types by name across the whole process, so this must stay unique.
  static constexpr const char* type_name = "Orva_Gtk_HButtonBox";
  static GType parent_type() { return gtk_hbutton_box_get_type(); }
  static void class_init(GtkHButtonBoxClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_HBUTTON_BOX_CLASS_H
