/*
 * Forwards packing and layout settings to GTK once a constructor has created or adopted the GtkBox
 * and passed it up to Container.
 */
#include "orva/gtk/box.h"

#include "orva/gtk/box-class.h"

namespace Orva {
namespace Gtk {

Box::Box()
    : Container(
          reinterpret_cast<GtkContainer*>(g_object_new(Private::BoxClass::proxy_type(), nullptr)),
          reinterpret_cast<GtkContainerClass*>(Private::BoxClass::original_class())) {}

Box::Box(GtkBox* instance, GtkBoxClass* klass)
    : Container(reinterpret_cast<GtkContainer*>(instance),
                reinterpret_cast<GtkContainerClass*>(klass)) {}

// Delegates first because both setters need an existing GtkBox.
Box::Box(bool homogeneous, int spacing) : Box() {
  set_homogeneous(homogeneous);
  set_spacing(spacing);
}

Box::~Box() {}

// child must not be null, since its GtkWidget is fetched through it.
void Box::pack_start(Widget* child, bool expand, bool fill, unsigned int padding) {
  gtk_box_pack_start(gtk_box(), child->gtk_widget(), expand, fill, padding);
}

// Children fill from the end inwards: packing A and then B leaves A outermost.
void Box::pack_end(Widget* child, bool expand, bool fill, unsigned int padding) {
  gtk_box_pack_end(gtk_box(), child->gtk_widget(), expand, fill, padding);
}

void Box::set_homogeneous(bool homogeneous) {
  gtk_box_set_homogeneous(gtk_box(), homogeneous);
}

void Box::set_spacing(int spacing) {
  gtk_box_set_spacing(gtk_box(), spacing);
}

// Position 0 makes the child first in the box's list; a negative one moves it to the end.
void Box::reorder_child(Widget* child, int position) {
  gtk_box_reorder_child(gtk_box(), child->gtk_widget(), position);
}

Private::ConcreteBox::~ConcreteBox() {}

}  // namespace Gtk
}  // namespace Orva
