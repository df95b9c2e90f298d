/*
 * Supplies the ClassRecord base with what it needs to derive a proxy type from GtkContainer.
 */
#ifndef ORVA_GTK_CONTAINER_CLASS_H
#define ORVA_GTK_CONTAINER_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gtk/container.h>

namespace Orva {
namespace Gtk {
namespace Private {

class ContainerClass : public Orva::Private::ClassRecord<ContainerClass, GtkContainerClass> {
 public:
  typedef Container Proxy;
  typedef GtkContainer Instance;
  static constexpr const char* type_name = "Orva_Gtk_Container";
  static GType parent_type() { return gtk_container_get_type(); }
  static void class_init(GtkContainerClass* klass);
  // Container is abstract, so a wrapper made here must be of a derived class, with
  // ConcreteContainer for unregistered toolkit types.
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_CONTAINER_CLASS_H
