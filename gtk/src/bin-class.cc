#include "orva/gtk/bin-class.h"

#include "orva/gtk/container-class.h"

namespace Orva {
namespace Gtk {
namespace Private {

void BinClass::class_init(GtkBinClass* klass) {
  ContainerClass::class_init(reinterpret_cast<GtkContainerClass*>(klass));
}

Orva::Object* BinClass::get_wrapper(GObject* obj) {
  return make<ConcreteBin, GtkBin, GtkBinClass>(obj);
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
