/*
 * Reads the state of a drag straight from the fields of GDK's GdkDragContext and sends the
 * destination's answer back through status(). The getters give the values as they stand at the
 * call, and the windows come back as borrowed proxies, null where GDK has none set.
 */
#include <orva/gdk/drag-context.h>
#include <orva/gdk/window.h>
#include <orva/gdk/wrap-cast.h>

namespace Orva {
namespace Gdk {

DragContext::DragContext(GdkDragContext* context, GdkDragContextClass* klass)
    : Orva::Object(G_OBJECT(context), G_OBJECT_CLASS(klass)) {}

DragContext::~DragContext() {}

DragProtocol DragContext::protocol() const {
  return static_cast<DragProtocol>(gdk_drag_context()->protocol);
}

Window* DragContext::source_window() const {
  return Private::wrap_borrowed<Window>(gdk_drag_context()->source_window);
}

Window* DragContext::dest_window() const {
  return Private::wrap_borrowed<Window>(gdk_drag_context()->dest_window);
}

std::vector<GdkAtom> DragContext::targets() const {
  std::vector<GdkAtom> result;
  // The atom is stored in the data pointer itself, so the nodes own nothing to free. The result is
  // a copy in list order, empty for a null list.
  for (GList* node = gdk_drag_context()->targets; node != nullptr; node = node->next)
    result.push_back(GDK_POINTER_TO_ATOM(node->data));
  return result;
}

DragAction DragContext::actions() const {
  return static_cast<DragAction>(gdk_drag_context()->actions);
}

DragAction DragContext::suggested_action() const {
  return static_cast<DragAction>(gdk_drag_context()->suggested_action);
}

DragAction DragContext::action() const {
  return static_cast<DragAction>(gdk_drag_context()->action);
}

unsigned int DragContext::start_time() const {
  return gdk_drag_context()->start_time;
}

void DragContext::status(DragAction action, unsigned int time) {
  gdk_drag_status(gdk_drag_context(), static_cast<GdkDragAction>(action), time);
}

}  // namespace Gdk
}  // namespace Orva
