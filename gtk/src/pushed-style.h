// The style that Widget::push_style left in force, given to each widget of
// a proxy type as it is constructed.
#ifndef ORVA_GTK_SRC_PUSHED_STYLE_H
#define ORVA_GTK_SRC_PUSHED_STYLE_H

#include <gtk/gtk.h>

namespace Orva {
namespace Gtk {
namespace Private {

// Sets the innermost pushed style on `widget`; nothing when none is pushed.
void apply_pushed_style(GtkWidget* widget);

// The `constructed` function of every widget proxy type: the toolkit's,
// then the pushed style.
void widget_constructed_proxy(GObject* object);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SRC_PUSHED_STYLE_H
