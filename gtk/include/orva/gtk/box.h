#ifndef ORVA_GTK_BOX_H
#define ORVA_GTK_BOX_H

#include <orva/gtk/container.h>

namespace Orva {
namespace Gtk {

namespace Private {
class BoxClass;
}

class Box : public Container {
 public:
  typedef Private::BoxClass Record;
  Box(GtkBox* instance, GtkBoxClass* klass);
  ~Box() override = 0;

  GtkBox* gtk_box() const { return reinterpret_cast<GtkBox*>(g_object()); }

  // The toolkit takes over a fresh child's floating reference.
  void pack_start(Widget* child, bool expand = true, bool fill = true, unsigned int padding = 0);
  void pack_end(Widget* child, bool expand = true, bool fill = true, unsigned int padding = 0);
  void set_homogeneous(bool homogeneous);
  void set_spacing(int spacing);
  void reorder_child(Widget* child, int position);

 protected:
  // A new "Orva_Gtk_Box" instance, floating.
  Box();
  // The same, then set_homogeneous and set_spacing.
  Box(bool homogeneous, int spacing);

 private:
  friend class Private::BoxClass;
};

namespace Private {

// The proxy the factory makes for a toolkit-made GtkBox of an unregistered type.
class ConcreteBox : public Box {
 public:
  ConcreteBox(GtkBox* instance, GtkBoxClass* klass) : Box(instance, klass) {}
  ~ConcreteBox() override;
};

}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_BOX_H
