#ifndef ORVA_BASE_OBJECT_CLASS_H
#define ORVA_BASE_OBJECT_CLASS_H

#include <glib-object.h>
#include <orva/base/class-record.h>
#include <orva/base/object.h>

#include <map>
#include <string>

namespace Orva {
namespace Private {

// The generic proxy, made for a GObject whose type has no registered proxy
// class.
class ConcreteObject : public Object {
 public:
  ConcreteObject(GObject* obj, GObjectClass* orig) : Object(obj, orig) {}
  ~ConcreteObject() override;
};

// The class record of Object: proxy type "Orva_Object", the end of every
// other record's class_init chain.
class ObjectClass : public ClassRecord<ObjectClass, GObjectClass> {
 public:
  typedef Object Proxy;
  typedef GObject Instance;
  static constexpr const char* type_name = "Orva_Object";
  static GType parent_type() { return G_TYPE_OBJECT; }
  static void class_init(GObjectClass* klass);
  static Object* get_wrapper(GObject* obj);
};

// The wrapper registry: GType name to proxy factory, for the whole process.
extern std::map<std::string, Object::WrapFunction> wrap_funcs_;

}  // namespace Private
}  // namespace Orva

#endif
