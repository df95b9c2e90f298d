// The machinery shared by the class records of the GDK layer: each bridged
// GDK type gets a proxy type derived from it, registered on first use, and a
// cached pointer to the GDK class whose functions the _impl methods call.
#ifndef ORVA_GDK_CLASS_RECORD_H
#define ORVA_GDK_CLASS_RECORD_H

#include <glib-object.h>
#include <orva/base/object.h>

namespace Orva {
namespace Gdk {
namespace Private {

// How a record finds the GDK class it chains to: with a class reference held
// for the life of the process, or by peeking at a class GDK already made.
enum class OriginalLookup { reference, peek };

// CRTP base of a class record. `Record` provides:
//   static constexpr const char* type_name;      the proxy type's name
//   static constexpr OriginalLookup lookup;
//   static GType gdk_type();                      the GDK type it derives from
//   static void class_init(GdkClassT* klass);     chains to its parent record first
// Each record class gets its own `type_` and `original_class_`.
template <typename Record, typename GdkClassT>
class ClassRecord {
 public:
  typedef GdkClassT GdkClass;

  // The proxy type: GDK's class and instance sizes, `Record::class_init` and
  // nothing else.
  static GType proxy_type() {
    if (!type_) {
      GTypeQuery query;
      g_type_query(Record::gdk_type(), &query);
      GTypeInfo info = {};
      info.class_size = static_cast<guint16>(query.class_size);
      info.instance_size = static_cast<guint16>(query.instance_size);
      info.class_init = &ClassRecord::class_init_thunk;
      type_ = g_type_register_static(Record::gdk_type(), Record::type_name, &info, GTypeFlags(0));
    }
    return type_;
  }

  static GdkClass* original_class() {
    if (!original_class_) {
      gpointer klass = Record::lookup == OriginalLookup::reference
                           ? g_type_class_ref(Record::gdk_type())
                           : g_type_class_peek(Record::gdk_type());
      original_class_ = static_cast<GdkClass*>(klass);
    }
    return original_class_;
  }

  // The class a new proxy of `obj` chains to: the instance's own class, except
  // for an instance of the proxy type itself, whose own class functions lead
  // back into the proxy and would recurse.
  static GObjectClass* chain_class_of(GObject* obj) {
    if (type_ && g_type_is_a(G_OBJECT_TYPE(obj), type_)) {
      return G_OBJECT_CLASS(original_class());
    }
    return G_OBJECT_GET_CLASS(obj);
  }

  // A factory body: a new `Proxy` built from the instance and its chain class.
  template <typename Proxy, typename Instance, typename InstanceClass>
  static Orva::Object* make(GObject* obj) {
    return new Proxy(reinterpret_cast<Instance*>(obj),
                     reinterpret_cast<InstanceClass*>(chain_class_of(obj)));
  }

 protected:
  static inline GType type_ = 0;
  static inline GdkClass* original_class_ = nullptr;

 private:
  static void class_init_thunk(gpointer klass, gpointer) {
    Record::class_init(static_cast<GdkClass*>(klass));
  }
};

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_CLASS_RECORD_H
