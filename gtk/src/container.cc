#include "orva/gtk/container.h"

#include "orva/gtk/container-class.h"

namespace Orva {
namespace Gtk {

Container::Container()
    : Widget(reinterpret_cast<GtkWidget*>(
                 g_object_new(Private::ContainerClass::proxy_type(), nullptr)),
             reinterpret_cast<GtkWidgetClass*>(Private::ContainerClass::original_class())) {}

Container::Container(GtkContainer* instance, GtkContainerClass* klass)
    : Widget(reinterpret_cast<GtkWidget*>(instance), reinterpret_cast<GtkWidgetClass*>(klass)) {}

Container::~Container() {}

void Container::add(Widget* widget) {
  gtk_container_add(gtk_container(), widget->gtk_widget());
}

void Container::remove(Widget* widget) {
  gtk_container_remove(gtk_container(), widget->gtk_widget());
}

Private::ConcreteContainer::~ConcreteContainer() {}

}  // namespace Gtk
}  // namespace Orva
