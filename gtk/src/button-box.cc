/*
 * Creates or wraps a GtkButtonBox and forwards its layout, spacing, child size and padding to GTK.
 * The getters ask the toolkit object each time, so they also see changes made directly through
 * GTK. Width and height, like the two paddings, are set together but read back one at a time.
 */
#include "orva/gtk/button-box.h"

#include "orva/gtk/button-box-class.h"

namespace Orva {
namespace Gtk {

ButtonBox::ButtonBox()
    : Box(reinterpret_cast<GtkBox*>(g_object_new(Private::ButtonBoxClass::proxy_type(), nullptr)),
          reinterpret_cast<GtkBoxClass*>(Private::ButtonBoxClass::original_class())) {}

ButtonBox::ButtonBox(GtkButtonBox* instance, GtkButtonBoxClass* klass)
    : Box(reinterpret_cast<GtkBox*>(instance), reinterpret_cast<GtkBoxClass*>(klass)) {}

ButtonBox::~ButtonBox() {}

// The cast keeps the number, so Style's values must equal those of GtkButtonBoxStyle.
void ButtonBox::set_layout(Style layout) {
  gtk_button_box_set_layout(gtk_button_box(), static_cast<GtkButtonBoxStyle>(layout));
}

ButtonBox::Style ButtonBox::layout() const {
  return static_cast<Style>(gtk_button_box_get_layout(gtk_button_box()));
}

void ButtonBox::set_spacing(int spacing) {
  gtk_button_box_set_spacing(gtk_button_box(), spacing);
}

int ButtonBox::spacing() const {
  return gtk_button_box_get_spacing(gtk_button_box());
}

void ButtonBox::set_child_size(int min_width, int min_height) {
  gtk_button_box_set_child_size(gtk_button_box(), min_width, min_height);
}

// GTK reports both sizes at once and the height is dropped: after set_child_size(80, 25) this
// gives 80.
int ButtonBox::child_size_x() const {
  // The zeros are what the caller gets if GTK rejects the widget and writes nothing.
  int width = 0, height = 0;
  gtk_button_box_get_child_size(gtk_button_box(), &width, &height);
  return width;
}

int ButtonBox::child_size_y() const {
  int width = 0, height = 0;
  gtk_button_box_get_child_size(gtk_button_box(), &width, &height);
  return height;
}

void ButtonBox::set_child_ipadding(int x, int y) {
  gtk_button_box_set_child_ipadding(gtk_button_box(), x, y);
}

int ButtonBox::child_ipadding_x() const {
  int x = 0, y = 0;
  gtk_button_box_get_child_ipadding(gtk_button_box(), &x, &y);
  return x;
}

// After set_child_ipadding(4, 2) this gives 2.
int ButtonBox::child_ipadding_y() const {
  int x = 0, y = 0;
  gtk_button_box_get_child_ipadding(gtk_button_box(), &x, &y);
  return y;
}

Private::ConcreteButtonBox::~ConcreteButtonBox() {}

}  // namespace Gtk
}  // namespace Orva
