/*
 * Describes the GObject type behind Window, with GDK's window object type as parent; it builds on
 * DrawableObjectRecord and itself declares only the type facts and the get_wrapper hook.
 */
#ifndef ORVA_GDK_WINDOW_CLASS_H
#define ORVA_GDK_WINDOW_CLASS_H

#include <orva/gdk/drawable-class.h>
#include <orva/gdk/window.h>

namespace Orva {
namespace Gdk {
namespace Private {

class WindowClass : public DrawableObjectRecord<WindowClass, GdkWindowObjectClass> {
 public:
  typedef Window Proxy;
  typedef GdkWindowObject Instance;
  static constexpr const char* type_name = "Orva_Gdk_Window";
  static GType parent_type() { return gdk_window_object_get_type(); }
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_WINDOW_CLASS_H
