// The class record of DragContext: proxy type "Orva_Gdk_DragContext"; no
// class functions redirected.
#ifndef ORVA_GDK_DRAG_CONTEXT_CLASS_H
#define ORVA_GDK_DRAG_CONTEXT_CLASS_H

#include <gdk/gdk.h>
#include <orva/base/class-record.h>
#include <orva/gdk/drag-context.h>

namespace Orva {
namespace Gdk {
namespace Private {

class DragContextClass : public Orva::Private::ClassRecord<DragContextClass, GdkDragContextClass> {
 public:
  typedef DragContext Proxy;
  typedef GdkDragContext Instance;
  static constexpr const char* type_name = "Orva_Gdk_DragContext";
  static GType parent_type() { return gdk_drag_context_get_type(); }
  static void class_init(GdkDragContextClass* klass);
  // The "GdkDragContext" factory (the widget layer installs its own later).
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif
