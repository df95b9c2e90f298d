#ifndef ORVA_GDK_WINDOW_CLASS_H
#define ORVA_GDK_WINDOW_CLASS_H

#include <orva/gdk/class-record.h>
#include <orva/gdk/window.h>

namespace Orva {
namespace Gdk {
namespace Private {

class WindowClass : public ClassRecord<WindowClass, GdkWindowObjectClass> {
 public:
  static constexpr const char* type_name = "Orva_Gdk_Window";
  static constexpr OriginalLookup lookup = OriginalLookup::peek;
  static GType gdk_type() { return gdk_window_object_get_type(); }
  // The drawable's functions, and draw_drawable_with_src, point at the proxy.
  static void class_init(GdkWindowObjectClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_WINDOW_CLASS_H
