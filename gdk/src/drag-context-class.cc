#include "orva/gdk/drag-context-class.h"

#include <orva/base/object-class.h>

namespace Orva {
namespace Gdk {
namespace Private {

// No class function of this type is redirected.
void DragContextClass::class_init(GdkDragContextClass* klass) {
  Orva::Private::ObjectClass::class_init(G_OBJECT_CLASS(klass));
}

Orva::Object* DragContextClass::get_wrapper(GObject* obj) {
  return make<DragContext>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gdk, "GdkDragContext",
                                                      &DragContextClass::get_wrapper);

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva
