// The text label that buttons and notebook tabs are given for a text: a
// bridged label of the layer, so that its class functions reach the proxy.
#ifndef ORVA_GTK_SRC_TEXT_LABEL_H
#define ORVA_GTK_SRC_TEXT_LABEL_H

#include <orva/gtk/label.h>

namespace Orva {
namespace Gtk {
namespace Private {

// A new floating label showing `text` (null: empty), not yet shown.
inline Widget* new_text_label(const char* text) {
  return new Label(text ? text : "");
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SRC_TEXT_LABEL_H
