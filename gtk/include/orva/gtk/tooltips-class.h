/*
 * Binds Tooltips to a GType derived from the toolkit's tooltips, a GtkObject that is not a widget,
 * by giving ClassRecord the parent, name and class functions as static members.
 */
#ifndef ORVA_GTK_TOOLTIPS_CLASS_H
#define ORVA_GTK_TOOLTIPS_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/tooltips.h>

namespace Orva {
namespace Gtk {
namespace Private {

class TooltipsClass : public Orva::Private::ClassRecord<TooltipsClass, GtkTooltipsClass> {
 public:
  typedef Tooltips Proxy;
  typedef GtkTooltips Instance;
  static constexpr const char* type_name = "Orva_Gtk_Tooltips";
  static GType parent_type() { return gtk_tooltips_get_type(); }
  static void class_init(GtkTooltipsClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_TOOLTIPS_CLASS_H
