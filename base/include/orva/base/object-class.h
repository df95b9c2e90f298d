#ifndef ORVA_BASE_OBJECT_CLASS_H
#define ORVA_BASE_OBJECT_CLASS_H

#include <glib-object.h>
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

// The class record of Object: its GType "Orva_Object" and the class record
// it chains to.
class ObjectClass {
 public:
  static void class_init(GObjectClass* klass);
  static GType proxy_type();
  static GObjectClass* original_class();
  static Object* get_wrapper(GObject* obj);

 private:
  static GType type_;
  static GObjectClass* original_class_;
};

// The wrapper registry: GType name to proxy factory, for the whole process.
extern std::map<std::string, Object::WrapFunction> wrap_funcs_;

}  // namespace Private
}  // namespace Orva

#endif
