#ifndef ORVA_GTK_ENTRY_CLASS_H
#define ORVA_GTK_ENTRY_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/editable-class.h>
#include <orva/gtk/entry.h>

namespace Orva {
namespace Gtk {
namespace Private {

class EntryClass : public Orva::Private::ClassRecord<EntryClass, GtkEntryClass> {
 public:
  typedef Entry Proxy;
  typedef GtkEntry Instance;
  static constexpr const char* type_name = "Orva_Gtk_Entry";
  static GType parent_type() { return gtk_entry_get_type(); }
  // The proxy type, which also implements the editing interface again so
  // that the interface's class functions reach Editable's methods. The
  // interface must be added before the class is first made, which this,
  // the only maker of the type, guarantees.
  static GType proxy_type() {
    if (!type_) EditableClass::implement_on(ClassRecord::proxy_type());
    return type_;
  }
  static void class_init(GtkEntryClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_ENTRY_CLASS_H
