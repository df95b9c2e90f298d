#ifndef ORVA_GTK_PANED_H
#define ORVA_GTK_PANED_H

#include <orva/gtk/container.h>

namespace Orva {
namespace Gtk {

namespace Private {
class PanedClass;
}

class Paned : public Container {
 public:
  typedef Private::PanedClass Record;
  Paned(GtkPaned* instance, GtkPanedClass* klass);
  ~Paned() override = 0;

  GtkPaned* gtk_paned() const { return reinterpret_cast<GtkPaned*>(g_object()); }

  // The toolkit takes over a fresh child's floating reference.
  void add1(Widget* child);
  void add2(Widget* child);
  void pack1(Widget* child, bool resize, bool shrink);
  void pack2(Widget* child, bool resize, bool shrink);
  void set_position(int position);
  int position() const;
  // The width of the bar between the two children: the "handle-size" style
  // property, which the widget's theme and RC files may set too. Setting it
  // gives this widget its own value on top of its RC style (a modifier RC
  // style, as gtk_widget_modify_style makes): it lasts while the widget
  // lives and survives theme changes. Like every RC setting it takes effect
  // once the widget is in a toplevel; until then handle_size() reads the
  // toolkit's default.
  void set_handle_size(int size);
  int handle_size() const;
  // Null when empty; not owned.
  Widget* child1() const;
  Widget* child2() const;

 protected:
  // A new "Orva_Gtk_Paned" instance, floating.
  Paned();

 private:
  friend class Private::PanedClass;
};

namespace Private {

// The proxy the factory makes for a toolkit-made GtkPaned of an unregistered type.
class ConcretePaned : public Paned {
 public:
  ConcretePaned(GtkPaned* instance, GtkPanedClass* klass) : Paned(instance, klass) {}
  ~ConcretePaned() override;
};

}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_PANED_H
