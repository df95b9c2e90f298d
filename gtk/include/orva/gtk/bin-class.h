/*
 * Describes the type behind Bin proxies through static members, which the ClassRecord base picks
 * up by name at compile time.
 */
#ifndef ORVA_GTK_BIN_CLASS_H
#define ORVA_GTK_BIN_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/bin.h>

namespace Orva {
namespace Gtk {
namespace Private {

class BinClass : public Orva::Private::ClassRecord<BinClass, GtkBinClass> {
 public:
  typedef Bin Proxy;
  typedef GtkBin Instance;
  // GType names are unique within a process, so no other type may register this one.
  static constexpr const char* type_name = "Orva_Gtk_Bin";
  static GType parent_type() { return gtk_bin_get_type(); }
  static void class_init(GtkBinClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_BIN_CLASS_H
