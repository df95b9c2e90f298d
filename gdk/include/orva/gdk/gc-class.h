#ifndef ORVA_GDK_GC_CLASS_H
#define ORVA_GDK_GC_CLASS_H

#include <orva/base/class-record.h>
#include <orva/gdk/gc.h>

namespace Orva {
namespace Gdk {
namespace Private {

class GCClass : public Orva::Private::ClassRecord<GCClass, GdkGCClass> {
 public:
  typedef GC Proxy;
  typedef GdkGC Instance;
  static constexpr const char* type_name = "Orva_Gdk_GC";
  static GType parent_type() { return gdk_gc_get_type(); }
  // Points get_values, set_values and set_dashes at the proxy.
  static void class_init(GdkGCClass* klass);
  static Orva::Object* get_wrapper(GObject* obj);
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_GC_CLASS_H
