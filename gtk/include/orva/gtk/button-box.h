#ifndef ORVA_GTK_BUTTON_BOX_H
#define ORVA_GTK_BUTTON_BOX_H

#include <orva/gtk/box.h>

namespace Orva {
namespace Gtk {

namespace Private {
class ButtonBoxClass;
}

class ButtonBox : public Box {
 public:
  typedef Private::ButtonBoxClass Record;
  ButtonBox(GtkButtonBox* instance, GtkButtonBoxClass* klass);
  ~ButtonBox() override;

  GtkButtonBox* gtk_button_box() const { return reinterpret_cast<GtkButtonBox*>(g_object()); }

  // How the buttons are spread along the box.
  enum Style {
    DEFAULT_STYLE = GTK_BUTTONBOX_DEFAULT_STYLE,
    SPREAD = GTK_BUTTONBOX_SPREAD,
    EDGE = GTK_BUTTONBOX_EDGE,
    START = GTK_BUTTONBOX_START,
    END = GTK_BUTTONBOX_END,
    CENTER = GTK_BUTTONBOX_CENTER
  };

  void set_layout(Style layout);
  Style layout() const;
  void set_spacing(int spacing);
  int spacing() const;
  // Deprecated in 2.x but kept: the least size of each button, and the
  // padding added around a button's own request.
  void set_child_size(int min_width, int min_height);
  int child_size_x() const;
  int child_size_y() const;
  void set_child_ipadding(int x, int y);
  int child_ipadding_x() const;
  int child_ipadding_y() const;

  // A new "Orva_Gtk_ButtonBox" instance, floating.
  ButtonBox();

 private:
  friend class Private::ButtonBoxClass;
};

namespace Private {

// The proxy the factory makes for a toolkit-made GtkButtonBox of an
// unregistered type.
class ConcreteButtonBox : public ButtonBox {
 public:
  ConcreteButtonBox(GtkButtonBox* instance, GtkButtonBoxClass* klass)
      : ButtonBox(instance, klass) {}
  ~ConcreteButtonBox() override;
};

}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_BUTTON_BOX_H
