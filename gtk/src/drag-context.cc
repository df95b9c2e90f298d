#include "orva/gtk/drag-context.h"

#include <gtk/gtk.h>
#include <orva/base/class-record.h>
#include <orva/gdk/bitmap.h>
#include <orva/gdk/colormap.h>
#include <orva/gdk/pixmap.h>
#include <orva/gdk/wrap-cast.h>
#include <orva/gtk/widget.h>
#include <orva/gtk/window.h>

#include "private-util.h"

namespace Orva {
namespace Gtk {

DragContext::DragContext(GdkDragContext* context, GdkDragContextClass* klass)
    : Gdk::DragContext(context, klass) {}

DragContext::~DragContext() {}

void DragContext::finish(bool success, bool del, unsigned int time) {
  gtk_drag_finish(gdk_drag_context(), success, del, time);
}

Widget* DragContext::source_widget() const {
  return Gdk::Private::wrap_cast<Widget>(gtk_drag_get_source_widget(gdk_drag_context()));
}

// 2.x takes any widget as the icon and shows it in a window of its own; a
// toplevel of the pop-up kind is shown as it is, as the toolkit always did.
void DragContext::set_icon(Window* window, int hot_x, int hot_y) {
  if (!window) {
    return Orva::Private::log_assertion_failed(
        Private::log_domain, "drag-context", __LINE__,
        "void Orva::Gtk::DragContext::set_icon (Window *, int, int)", "window != 0");
  }
  gtk_drag_set_icon_widget(gdk_drag_context(), window->gtk_widget(), hot_x, hot_y);
}

void DragContext::set_icon(Gdk::Colormap* colormap, Gdk::Pixmap* pixmap, Gdk::Bitmap* mask,
                           int hot_x, int hot_y) {
  if (!colormap || !pixmap) {
    return Orva::Private::log_assertion_failed(
        Private::log_domain, "drag-context", __LINE__,
        "void Orva::Gtk::DragContext::set_icon (Gdk::Colormap *, Gdk::Pixmap *, Gdk::Bitmap *, "
        "int, int)",
        "colormap != 0 && pixmap != 0");
  }
  gtk_drag_set_icon_pixmap(gdk_drag_context(), colormap->gdk_colormap(), pixmap->gdk_pixmap(),
                           mask ? mask->gdk_bitmap() : nullptr, hot_x, hot_y);
}

void DragContext::set_icon_default() {
  gtk_drag_set_icon_default(gdk_drag_context());
}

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
