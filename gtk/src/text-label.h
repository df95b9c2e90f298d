// The text label that buttons and notebook tabs are given for a text: made
// by the toolkit and wrapped by whichever factory its type has, so that it
// becomes the layer's label class wherever that class is registered.
#ifndef ORVA_GTK_SRC_TEXT_LABEL_H
#define ORVA_GTK_SRC_TEXT_LABEL_H

#include <orva/gdk/wrap-cast.h>
#include <orva/gtk/widget.h>

namespace Orva {
namespace Gtk {
namespace Private {

// A new floating label showing `text` (null: empty), not yet shown.
inline Widget* new_text_label(const char* text) {
  return Gdk::Private::wrap_cast<Widget>(gtk_label_new(text));
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SRC_TEXT_LABEL_H
