/*
 * Connects GtkButton's class structure with the Button proxy, whose private section befriends this
 * record.
 */
#ifndef ORVA_GTK_BUTTON_CLASS_H
#define ORVA_GTK_BUTTON_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/button.h>

namespace Orva {
namespace Gtk {
namespace Private {

class ButtonClass : public Orva::Private::ClassRecord<ButtonClass, GtkButtonClass> {
 public:
  typedef Button Proxy;
  typedef GtkButton Instance;
  static constexpr const char* type_name = "Orva_Gtk_Button";
  static GType parent_type() { return gtk_button_get_type(); }
  // GObject fills `klass` with a copy of the parent's class before this runs, so slots left alone
  // keep the toolkit's functions.
  static void class_init(GtkButtonClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_BUTTON_CLASS_H
