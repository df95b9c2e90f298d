#include <orva/base/object-class.h>

namespace Orva {
namespace Private {

GType ObjectClass::type_ = 0;
GObjectClass* ObjectClass::original_class_ = nullptr;

ConcreteObject::~ConcreteObject() {}

void ObjectClass::class_init(GObjectClass*) {}

GType ObjectClass::proxy_type() {
  if (!type_) {
    GTypeInfo info = {};
    info.class_size = sizeof(GObjectClass);
    info.class_init = [](gpointer klass, gpointer) {
      class_init(static_cast<GObjectClass*>(klass));
    };
    info.instance_size = sizeof(GObject);
    type_ = g_type_register_static(G_TYPE_OBJECT, "Orva_Object", &info, GTypeFlags(0));
  }
  return type_;
}

GObjectClass* ObjectClass::original_class() {
  // Referenced rather than peeked: the class record of GObject does not exist
  // until some class holds it.
  if (!original_class_)
    original_class_ = static_cast<GObjectClass*>(g_type_class_ref(G_TYPE_OBJECT));
  return original_class_;
}

Object* ObjectClass::get_wrapper(GObject* obj) {
  return new ConcreteObject(obj, G_OBJECT_GET_CLASS(obj));
}

}  // namespace Private
}  // namespace Orva
