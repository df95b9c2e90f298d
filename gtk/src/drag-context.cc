#include "orva/gtk/drag-context.h"

namespace Orva {
namespace Gtk {

DragContext::DragContext(GdkDragContext* context, GdkDragContextClass* klass)
    : Gdk::DragContext(context, klass) {}

DragContext::~DragContext() {}

Object* DragContext::_private_get_wrapper(GObject* object) {
  return new DragContext(GDK_DRAG_CONTEXT(object), GDK_DRAG_CONTEXT_GET_CLASS(object));
}

}  // namespace Gtk
}  // namespace Orva
