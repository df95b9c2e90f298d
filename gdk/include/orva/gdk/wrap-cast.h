// Proxies of GDK objects, found or made through the object core's registry
// and cast to the class the caller expects.
#ifndef ORVA_GDK_WRAP_CAST_H
#define ORVA_GDK_WRAP_CAST_H

#include <glib-object.h>
#include <orva/base/object.h>

namespace Orva {
namespace Gdk {
namespace Private {

// For an object the caller does not own: the proxy is sunk, the caller takes
// no reference. Null, or a proxy of another class, gives null.
template <typename T>
T* wrap_borrowed(gpointer obj) {
  if (!obj) return nullptr;
  return dynamic_cast<T*>(Orva::Object::_private_wrap(G_OBJECT(obj), false));
}

// For an object whose only reference the caller holds: the proxy stays
// floating and owns that reference.
template <typename T>
T* wrap_owned(gpointer obj) {
  if (!obj) return nullptr;
  return dynamic_cast<T*>(Orva::Object::wrap(G_OBJECT(obj)));
}

// An object handed to a class function or a signal handler, which neither
// side owns: toolkit objects (initially unowned) keep their floating state,
// which belongs to whoever made them; other objects are borrowed.
template <typename T>
T* wrap_cast(gpointer obj) {
  if (!obj) return nullptr;
  if (G_IS_INITIALLY_UNOWNED(obj)) return dynamic_cast<T*>(Orva::Object::wrap(G_OBJECT(obj)));
  return wrap_borrowed<T>(obj);
}

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_WRAP_CAST_H
