// The class record of a bridged GObject type, shared by every layer (object
// core, drawing layer, widget layer).
//
// A record is a class of static members only. It derives a proxy type from
// the wrapped library type, registered on first use, whose class_init points
// the class functions at the proxy; it caches the library's own class, whose
// functions the `_impl` methods call; and it holds the factory that wraps an
// instance the library made itself.
//
// Declaring one, in every layer alike:
//
//   class ButtonClass : public Orva::Private::ClassRecord<ButtonClass, GtkButtonClass> {
//    public:
//     typedef Button Proxy;                             // the class it makes
//     typedef GtkButton Instance;                       // the instance it wraps
//     static constexpr const char* type_name = "Orva_Gtk_Button";
//     static GType parent_type() { return gtk_button_get_type(); }
//     static void class_init(GtkButtonClass* klass);   // parent record's first
//     static Orva::Object* get_wrapper(GObject* obj);  // usually make<Button>(obj)
//   };
//
// and, in the record's unit, a FactoryRegistration (below) when the factory
// serves a type name.
#ifndef ORVA_BASE_CLASS_RECORD_H
#define ORVA_BASE_CLASS_RECORD_H

#include <glib-object.h>
#include <orva/base/object.h>

namespace Orva {
namespace Private {

// How a record finds the class it chains to: with a class reference held for
// the life of the process, or by peeking at a class the library already made.
enum class OriginalLookup { reference, peek };

// CRTP base of every class record. `Record` provides Proxy, Instance,
// type_name, parent_type(), class_init(KlassT*) and get_wrapper(GObject*); it
// may set `lookup` to OriginalLookup::peek. Each record gets its own statics.
// The proxy class names its record (`typedef Private::ButtonClass Record;`)
// so that argument conversion finds the instance type it wraps.
template <typename Record, typename KlassT>
class ClassRecord {
 public:
  typedef KlassT Klass;
  static constexpr OriginalLookup lookup = OriginalLookup::reference;

  // The proxy type: the parent's class and instance sizes, `Record::class_init`
  // and nothing else.
  static GType proxy_type() {
    if (!type_) {
      GTypeQuery query;
      g_type_query(Record::parent_type(), &query);
      GTypeInfo info = {};
      info.class_size = static_cast<guint16>(query.class_size);
      info.instance_size = static_cast<guint16>(query.instance_size);
      info.class_init = &ClassRecord::class_init_thunk;
      type_ =
          g_type_register_static(Record::parent_type(), Record::type_name, &info, GTypeFlags(0));
    }
    return type_;
  }

  static Klass* original_class() {
    if (!original_class_) {
      gpointer klass = Record::lookup == OriginalLookup::reference
                           ? g_type_class_ref(Record::parent_type())
                           : g_type_class_peek(Record::parent_type());
      original_class_ = static_cast<Klass*>(klass);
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

  // A factory body: a new `Proxy` built from the instance and its chain class,
  // taken as the record's instance and class structure types.
  template <typename Proxy>
  static Orva::Object* make(GObject* obj) {
    typedef typename Record::Instance Instance;
    return new Proxy(reinterpret_cast<Instance*>(obj),
                     reinterpret_cast<Klass*>(chain_class_of(obj)));
  }

 protected:
  static inline GType type_ = 0;
  static inline Klass* original_class_ = nullptr;

 private:
  static void class_init_thunk(gpointer klass, gpointer) {
    Record::class_init(static_cast<Klass*>(klass));
  }
};

// The layers whose factories are registered together at start-up.
enum class Layer { gdk, gtk };

// A factory that a record's unit registers with its layer at load time; the
// layer's start-up hands the whole list to Object::register_wrapper. Adding a
// class therefore touches no central list.
void add_layer_factory(Layer layer, const char* type_name, Object::WrapFunction factory);
// Registers every factory of `layer` with the wrapper registry, in the order
// of their type names.
void register_layer_factories(Layer layer);

// The one line by which a unit registers a factory:
//   const FactoryRegistration registration(Layer::gtk, "GtkButton", &ButtonClass::get_wrapper);
struct FactoryRegistration {
  FactoryRegistration(Layer layer, const char* type_name, Object::WrapFunction factory) {
    add_layer_factory(layer, type_name, factory);
  }
};

}  // namespace Private
}  // namespace Orva

#endif  // ORVA_BASE_CLASS_RECORD_H
