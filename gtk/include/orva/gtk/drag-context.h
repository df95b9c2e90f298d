// The proxy of a drag in progress, as the widget layer hands it out.
#ifndef ORVA_GTK_DRAG_CONTEXT_H
#define ORVA_GTK_DRAG_CONTEXT_H

#include <orva/gdk/drag-context.h>

namespace Orva {
namespace Gtk {

class DragContext : public Gdk::DragContext {
 public:
  DragContext(GdkDragContext* context, GdkDragContextClass* klass);
  ~DragContext() override;

  // The "GdkDragContext" factory of the widget layer.
  static Object* _private_get_wrapper(GObject* object);
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_DRAG_CONTEXT_H
