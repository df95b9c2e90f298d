#ifndef ORVA_GTK_CONTAINER_H
#define ORVA_GTK_CONTAINER_H

#include <orva/gtk/widget.h>

namespace Orva {
namespace Gtk {

class Container : public Widget {
 public:
  Container(GtkContainer* instance, GtkContainerClass* klass);
  ~Container() override = 0;

  GtkContainer* gtk_container() const { return reinterpret_cast<GtkContainer*>(g_object()); }

  // The toolkit takes over a fresh child's floating reference.
  void add(Widget* widget);
  void remove(Widget* widget);

 protected:
  // A new "Orva_Gtk_Container" instance, floating.
  Container();
};

namespace Private {

// The proxy the factory makes for a toolkit-made GtkContainer of an unregistered type.
class ConcreteContainer : public Container {
 public:
  ConcreteContainer(GtkContainer* instance, GtkContainerClass* klass)
      : Container(instance, klass) {}
  ~ConcreteContainer() override;
};

}  // namespace Private

}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_CONTAINER_H
