#ifndef ORVA_GTK_EDITABLE_CLASS_H
#define ORVA_GTK_EDITABLE_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/editable.h>

namespace Orva {
namespace Gtk {
namespace Private {

template <class Klass>
struct ToolkitInterface;
template <>
struct ToolkitInterface<GtkEditableClass> {
  static GType type() { return gtk_editable_get_type(); }
};

// The record of the editing interface. An interface cannot be derived from,
// so there is no proxy type: the proxy type of each class that mixes
// Editable in (Entry) implements the interface again with `implement_on`,
// and the interface's vtable of that type points at Editable's proxies.
class EditableClass {
 public:
  typedef Editable Proxy;
  typedef GtkEditable Instance;
  typedef GtkEditableClass Klass;

  // Makes `proxy_type`, whose toolkit parent implements the interface,
  // implement it again through `interface_init`. Must run before the type's
  // class is first made.
  static void implement_on(GType proxy_type);
  static void interface_init(GtkEditableClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_EDITABLE_CLASS_H
