/*
 * Creates horizontal boxes from the proxy type, or wraps an existing instance with its class.
 */
#include "orva/gtk/hbox.h"

#include "orva/gtk/hbox-class.h"

namespace Orva {
namespace Gtk {

HBox::HBox()
    : Box(reinterpret_cast<GtkBox*>(g_object_new(Private::HBoxClass::proxy_type(), nullptr)),
          reinterpret_cast<GtkBoxClass*>(Private::HBoxClass::original_class())) {}

HBox::HBox(GtkHBox* instance, GtkHBoxClass* klass)
    : Box(reinterpret_cast<GtkBox*>(instance), reinterpret_cast<GtkBoxClass*>(klass)) {}

// Delegates first, so the toolkit instance exists before the two setters use it.
HBox::HBox(bool homogeneous, int spacing) : HBox() {
  set_homogeneous(homogeneous);
  set_spacing(spacing);
}

HBox::~HBox() {}

}  // namespace Gtk
}  // namespace Orva
