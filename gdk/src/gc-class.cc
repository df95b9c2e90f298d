#include "orva/gdk/gc-class.h"

#include <orva/base/object-class.h>

namespace Orva {
namespace Gdk {
namespace Private {

namespace {

// GCs reach their proxy straight through the proxy record.
GC* proxy_of(GdkGC* gc) {
  return dynamic_cast<GC*>(
      static_cast<Orva::Object*>(g_object_get_qdata(G_OBJECT(gc), Orva::Private::quark())));
}

void get_values_proxy(GdkGC* gc, GdkGCValues* values) {
  GC* proxy = proxy_of(gc);
  if (!proxy) {
    // No proxy (yet): behave as GDK's own GC would.
    if (GCClass::original_class()->get_values) GCClass::original_class()->get_values(gc, values);
    return;
  }
  GC::Values temporary;
  proxy->get_values_impl(&temporary);
  *values = *temporary.gdk_gc_values();
}

void set_values_proxy(GdkGC* gc, GdkGCValues* values, GdkGCValuesMask mask) {
  GC* proxy = proxy_of(gc);
  if (!proxy) {
    // No proxy (yet): behave as GDK's own GC would.
    if (GCClass::original_class()->set_values)
      GCClass::original_class()->set_values(gc, values, mask);
    return;
  }
  GC::Values temporary;
  temporary.fill_from_gdk_gc_values(values, mask);
  proxy->set_values_impl(temporary);
}

void set_dashes_proxy(GdkGC* gc, gint dash_offset, gint8 dash_list[], gint n) {
  GC* proxy = proxy_of(gc);
  if (!proxy) {
    // No proxy (yet): behave as GDK's own GC would.
    if (GCClass::original_class()->set_dashes)
      GCClass::original_class()->set_dashes(gc, dash_offset, dash_list, n);
    return;
  }
  if (n >= 0) proxy->set_dashes_impl(dash_offset, dash_list, static_cast<unsigned>(n));
}

}  // namespace

void GCClass::class_init(GdkGCClass* klass) {
  Orva::Private::ObjectClass::class_init(G_OBJECT_CLASS(klass));
  klass->get_values = &get_values_proxy;
  klass->set_values = &set_values_proxy;
  klass->set_dashes = &set_dashes_proxy;
}

Orva::Object* GCClass::get_wrapper(GObject* obj) {
  return make<ConcreteGC>(obj);
}

const Orva::Private::FactoryRegistration registration(Orva::Private::Layer::gdk, "GdkGC",
                                                      &GCClass::get_wrapper);

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva
