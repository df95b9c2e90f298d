/*
 * Ties the proxy ScrolledWindow to a GType named Orva_Gtk_ScrolledWindow whose parent is the
 * toolkit's scrolled window, through static members that the ClassRecord template can reach by the
 * class passed as its first argument.
 */
#ifndef ORVA_GTK_SCROLLED_WINDOW_CLASS_H
#define ORVA_GTK_SCROLLED_WINDOW_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/scrolled-window.h>

namespace Orva {
namespace Gtk {
namespace Private {

class ScrolledWindowClass
    : public Orva::Private::ClassRecord<ScrolledWindowClass, GtkScrolledWindowClass> {
 public:
  typedef ScrolledWindow Proxy;
  typedef GtkScrolledWindow Instance;
  static constexpr const char* type_name = "Orva_Gtk_ScrolledWindow";
  static GType parent_type() { return gtk_scrolled_window_get_type(); }
  static void class_init(GtkScrolledWindowClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SCROLLED_WINDOW_CLASS_H
