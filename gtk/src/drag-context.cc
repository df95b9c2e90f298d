#include "orva/gtk/drag-context.h"

#include <orva/base/class-record.h>

namespace Orva {
namespace Gtk {

DragContext::DragContext(GdkDragContext* context, GdkDragContextClass* klass)
    : Gdk::DragContext(context, klass) {}

DragContext::~DragContext() {}

Object* DragContext::_private_get_wrapper(GObject* object) {
  return new DragContext(GDK_DRAG_CONTEXT(object), GDK_DRAG_CONTEXT_GET_CLASS(object));
}

namespace Private {
// Replaces the GDK layer's factory: the widget layer starts after it.
const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GdkDragContext",
                                                      &DragContext::_private_get_wrapper);
}  // namespace Private

}  // namespace Gtk
}  // namespace Orva
