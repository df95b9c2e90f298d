/*
 * Gives the ClassRecord template what it needs to describe a type derived from GtkWindow: its
 * name, parent, class setup and wrapper factory.
 */
#ifndef ORVA_GTK_WINDOW_CLASS_H
#define ORVA_GTK_WINDOW_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/window.h>

namespace Orva {
namespace Gtk {
namespace Private {

class WindowClass : public Orva::Private::ClassRecord<WindowClass, GtkWindowClass> {
 public:
  typedef Window Proxy;
  typedef GtkWindow Instance;
  // GType names are process-wide, so no other type may use this one.
  static constexpr const char* type_name = "Orva_Gtk_Window";
  static GType parent_type() { return gtk_window_get_type(); }
  static void class_init(GtkWindowClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_WINDOW_CLASS_H
