/*
 * Runs the container class setup for types derived from GtkBin and registers the factory that
 * wraps a GtkBin in a ConcreteBin.
 */
#include "orva/gtk/bin-class.h"

#include "orva/gtk/container-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void BinClass::class_init(GtkBinClass* klass) {
  // The cast holds because a GObject class struct begins with its parent's.
  ContainerClass::class_init(reinterpret_cast<GtkContainerClass*>(klass));
}

Orva::Object* BinClass::get_wrapper(GObject* obj) {
  return make<ConcreteBin>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gtk, "GtkBin",
                                                      &BinClass::get_wrapper);

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
