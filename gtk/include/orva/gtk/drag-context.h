// The proxy of a drag in progress, as the widget layer hands it out: every
// drag context given to a widget's drag hooks and slots is one of these.
#ifndef ORVA_GTK_DRAG_CONTEXT_H
#define ORVA_GTK_DRAG_CONTEXT_H

#include <orva/gdk/drag-context.h>

namespace Orva {
namespace Gdk {
class Bitmap;
class Colormap;
class Pixmap;
}  // namespace Gdk

namespace Gtk {

class Widget;
class Window;

class DragContext : public Gdk::DragContext {
 public:
  DragContext(GdkDragContext* context, GdkDragContextClass* klass);
  ~DragContext() override;

  // Ends the drop on the destination side: whether the data arrived, and
  // whether the source is to delete its copy (a move).
  void finish(bool success, bool del, unsigned int time);
  // The widget the drag started from; null for a drag from another
  // application.
  Widget* source_widget() const;
  // The drag icon: a window (a toplevel of the pop-up kind, shown by the
  // toolkit during the drag), a pixmap with its mask (null mask for none),
  // or the toolkit's default.
  void set_icon(Window* window, int hot_x, int hot_y);
  void set_icon(Gdk::Colormap* colormap, Gdk::Pixmap* pixmap, Gdk::Bitmap* mask, int hot_x,
                int hot_y);
  void set_icon_default();

  // The "GdkDragContext" factory of the widget layer.
  static Object* _private_get_wrapper(GObject* object);
};

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_DRAG_CONTEXT_H
