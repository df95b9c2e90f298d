#include <orva/base/object-class.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace Orva {
namespace Private {

ConcreteObject::~ConcreteObject() {}

void ObjectClass::class_init(GObjectClass*) {}

Object* ObjectClass::get_wrapper(GObject* obj) {
  return new ConcreteObject(obj, G_OBJECT_GET_CLASS(obj));
}

namespace {

struct LayerFactory {
  Layer layer;
  const char* type_name;
  Object::WrapFunction factory;
};

// Filled while the libraries load, from the records' units; a function-local
// static so that it exists before the first of them.
std::vector<LayerFactory>& layer_factories() {
  static std::vector<LayerFactory> factories;
  return factories;
}

}  // namespace

void add_layer_factory(Layer layer, const char* type_name, Object::WrapFunction factory) {
  layer_factories().push_back({layer, type_name, factory});
}

void register_layer_factories(Layer layer) {
  std::vector<LayerFactory> mine;
  for (const LayerFactory& entry : layer_factories()) {
    if (entry.layer == layer) mine.push_back(entry);
  }
  // Load order of the units is the linker's; the registry's order is not.
  std::sort(mine.begin(), mine.end(), [](const LayerFactory& a, const LayerFactory& b) {
    return std::strcmp(a.type_name, b.type_name) < 0;
  });
  for (const LayerFactory& entry : mine) Object::register_wrapper(entry.type_name, entry.factory);
}

}  // namespace Private
}  // namespace Orva
