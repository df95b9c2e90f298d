/*
 * Wraps GtkVBox on top of Box, either by creating a new proxy-type instance or by taking an
 * existing one.
 */
#include "orva/gtk/vbox.h"

#include "orva/gtk/vbox-class.h"

namespace Orva {
namespace Gtk {

VBox::VBox()
    : Box(reinterpret_cast<GtkBox*>(g_object_new(Private::VBoxClass::proxy_type(), nullptr)),
          reinterpret_cast<GtkBoxClass*>(Private::VBoxClass::original_class())) {}

VBox::VBox(GtkVBox* instance, GtkVBoxClass* klass)
    : Box(reinterpret_cast<GtkBox*>(instance), reinterpret_cast<GtkBoxClass*>(klass)) {}

// The delegated constructor creates the toolkit object that both setters need.
VBox::VBox(bool homogeneous, int spacing) : VBox() {
  set_homogeneous(homogeneous);
  set_spacing(spacing);
}

VBox::~VBox() {}

}  // namespace Gtk
}  // namespace Orva
