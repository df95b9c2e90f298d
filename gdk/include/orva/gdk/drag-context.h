// A drag-and-drop context, on the source or the destination side.
#ifndef ORVA_GDK_DRAG_CONTEXT_H
#define ORVA_GDK_DRAG_CONTEXT_H

#include <gdk/gdk.h>
#include <orva/base/object.h>

#include <vector>

namespace Orva {
namespace Gdk {

class Window;

enum DragProtocol {
  DRAG_PROTO_MOTIF = GDK_DRAG_PROTO_MOTIF,
  DRAG_PROTO_XDND = GDK_DRAG_PROTO_XDND,
  DRAG_PROTO_ROOTWIN = GDK_DRAG_PROTO_ROOTWIN,
  DRAG_PROTO_NONE = GDK_DRAG_PROTO_NONE,
  DRAG_PROTO_WIN32_DROPFILES = GDK_DRAG_PROTO_WIN32_DROPFILES,
  DRAG_PROTO_OLE2 = GDK_DRAG_PROTO_OLE2,
  DRAG_PROTO_LOCAL = GDK_DRAG_PROTO_LOCAL
};

// Bits; combine with |.
enum DragAction {
  ACTION_DEFAULT = GDK_ACTION_DEFAULT,
  ACTION_COPY = GDK_ACTION_COPY,
  ACTION_MOVE = GDK_ACTION_MOVE,
  ACTION_LINK = GDK_ACTION_LINK,
  ACTION_PRIVATE = GDK_ACTION_PRIVATE,
  ACTION_ASK = GDK_ACTION_ASK
};

inline DragAction operator|(DragAction a, DragAction b) {
  return static_cast<DragAction>(static_cast<unsigned int>(a) | static_cast<unsigned int>(b));
}

namespace Private {
class DragContextClass;
}

class DragContext : public Orva::Object {
 public:
  typedef Private::DragContextClass Record;
  // The factory's constructor, and the base of the widget layer's context.
  DragContext(GdkDragContext* context, GdkDragContextClass* klass);
  ~DragContext() override;

  DragProtocol protocol() const;
  // Not owned; null for none.
  Window* source_window() const;
  Window* dest_window() const;
  // The target atoms in the context's order.
  std::vector<GdkAtom> targets() const;
  DragAction actions() const;
  DragAction suggested_action() const;
  DragAction action() const;
  unsigned int start_time() const;

  void status(DragAction action, unsigned int time);

  GdkDragContext* gdk_drag_context() const { return GDK_DRAG_CONTEXT(g_object()); }
};

}  // namespace Gdk
}  // namespace Orva

#endif
