// The shapes of the bridge's proxy functions, written once. A proxy function
// sits in a proxy type's class structure in place of a toolkit class
// function; it finds the proxy of the instance and calls its `_impl` method
// and its `on_` hook.
#ifndef ORVA_GTK_SRC_PROXY_DISPATCH_H
#define ORVA_GTK_SRC_PROXY_DISPATCH_H

#include <glib-object.h>
#include <orva/base/object.h>

#include <type_traits>
#include <utility>

#include "convert.h"

namespace Orva {
namespace Gtk {
namespace Private {

template <class M>
struct member_of;
template <class C, class T>
struct member_of<T C::*> {
  typedef C owner;
};

// The parameter types of a method.
template <class M>
struct method_of;
template <class C, class R, class... P>
struct method_of<R (C::*)(P...)> {
  typedef C owner;
  template <template <class...> class T>
  using apply = T<P...>;
};

// A proxy class is an Object, or a mix-in (the methods of a toolkit
// interface, Editable) that the proxy's class inherits beside Object; a
// mix-in is reached from the Object by a cross cast.
template <class Proxy>
Proxy* proxy_cast(Orva::Object* object) {
  if constexpr (std::is_base_of<Orva::Object, Proxy>::value) {
    return static_cast<Proxy*>(object);
  } else {
    return object ? dynamic_cast<Proxy*>(object) : nullptr;
  }
}
template <class Proxy>
const Orva::Object* as_object(const Proxy* proxy) {
  if constexpr (std::is_base_of<Orva::Object, Proxy>::value) {
    return proxy;
  } else {
    return dynamic_cast<const Orva::Object*>(proxy);
  }
}

// The structure that holds the class functions `Klass` in a class
// structure: the class structure itself, or for a toolkit interface (a
// structure that begins with its GTypeInterface) the interface's vtable
// that the class holds. Each interface names its type by specialising
// ToolkitInterface, next to its record.
template <class Klass>
struct ToolkitInterface;
template <class Klass, class = void>
struct HasBaseIface : std::false_type {};
template <class Klass>
struct HasBaseIface<
    Klass, std::enable_if_t<std::is_same<decltype(Klass::base_iface), GTypeInterface>::value>>
    : std::true_type {};
template <class Klass, class = void>
struct HasGIface : std::false_type {};
template <class Klass>
struct HasGIface<Klass,
                 std::enable_if_t<std::is_same<decltype(Klass::g_iface), GTypeInterface>::value>>
    : std::true_type {};

template <class Klass>
Klass* vtable_in(gpointer klass) {
  if constexpr (HasBaseIface<Klass>::value || HasGIface<Klass>::value) {
    return static_cast<Klass*>(g_type_interface_peek(klass, ToolkitInterface<Klass>::type()));
  } else {
    return static_cast<Klass*>(klass);
  }
}

// The proxy attached to `instance`: one keyed-data read. Null while a class
// function runs before the proxy is attached (widgets that realize or set
// their style while being constructed) and for toolkit-made copies of
// proxy-type objects (style copies), which never get one.
template <class Proxy>
Proxy* bridged_proxy(gpointer instance) {
  void* proxy = g_object_get_qdata(G_OBJECT(instance), Orva::Private::quark());
  return proxy_cast<Proxy>(static_cast<Orva::Object*>(proxy));
}

// For an instance with no proxy: the class function of the toolkit type the
// proxy type derives from, called as the toolkit would.
template <auto Field, class Instance, class... A>
auto call_toolkit(Instance* instance, A... args) {
  typedef typename member_of<decltype(Field)>::owner Klass;
  GType toolkit_type = g_type_parent(G_TYPE_FROM_INSTANCE(instance));
  auto function = vtable_in<Klass>(g_type_class_peek(toolkit_type))->*Field;
  typedef decltype(function(instance, args...)) R;
  if (!function) return R();
  return function(instance, args...);
}

template <class Function>
struct CallOriginal;
template <class R, class Instance, class... A>
struct CallOriginal<R (*)(Instance*, A...)> {
  template <class... L>
  static auto call(R (*function)(Instance*, A...), const Orva::Object* proxy, L&&... args) {
    static_assert(sizeof...(A) == sizeof...(L), "the class function takes other arguments");
    Instance* instance = reinterpret_cast<Instance*>(proxy->g_object());
    if constexpr (std::is_void<R>::value) {
      if (function) function(instance, to_toolkit<A>(std::forward<L>(args))...);
    } else if constexpr (std::is_same<R, gboolean>::value) {
      return function ? function(instance, to_toolkit<A>(std::forward<L>(args))...) != FALSE
                      : false;
    } else {
      return function ? function(instance, to_toolkit<A>(std::forward<L>(args))...) : R();
    }
  }
};

// What every `_impl` method does by default: the original class's function,
// when it has one, with the library's arguments turned back into the
// toolkit's. A boolean result is true when the toolkit's is non-zero.
template <auto Field, class Proxy, class... L>
auto call_original(const Proxy* proxy, L&&... args) {
  typedef typename member_of<decltype(Field)>::owner Klass;
  const Orva::Object* object = as_object(proxy);
  auto function = vtable_in<Klass>(object->original_class())->*Field;
  return CallOriginal<decltype(function)>::call(function, object, std::forward<L>(args)...);
}

template <class... P>
struct CallConverted {
  template <auto Method, class Proxy, class... A>
  static decltype(auto) call(Proxy* proxy, A... args) {
    static_assert(sizeof...(P) == sizeof...(A), "the method takes other arguments");
    return (proxy->*Method)(convert<P>(args)...);
  }
};

// Calls `method` on `proxy` with the toolkit's arguments converted to the
// method's parameter types.
template <auto Method, class Proxy, class... A>
decltype(auto) call_converted(Proxy* proxy, A... args) {
  return method_of<decltype(Method)>::template apply<CallConverted>::template call<Method>(proxy,
                                                                                           args...);
}

// Handler shape: `_impl`, then the hook, both on every call.
template <auto Field, auto Impl, auto Hook, class Instance, class... A>
void handler_proxy(Instance* instance, A... args) {
  typedef typename method_of<decltype(Impl)>::owner Proxy;
  Proxy* proxy = bridged_proxy<Proxy>(instance);
  if (!proxy) return call_toolkit<Field>(instance, args...);
  call_converted<Impl>(proxy, args...);
  call_converted<Hook>(proxy, args...);
}

// Implementation-only shape: `_impl` and its result.
template <auto Field, auto Impl, class Instance, class... A>
auto implementation_proxy(Instance* instance, A... args) {
  typedef typename method_of<decltype(Impl)>::owner Proxy;
  Proxy* proxy = bridged_proxy<Proxy>(instance);
  if (!proxy) return call_toolkit<Field>(instance, args...);
  typedef decltype(call_toolkit<Field>(instance, args...)) R;
  return static_cast<R>(call_converted<Impl>(proxy, args...));
}

// Event shape: an `_impl` that handles the event stops the hook; otherwise
// the hook's result goes back to the toolkit.
template <auto Field, auto Impl, auto Hook, class Instance, class... A>
gboolean event_proxy(Instance* instance, A... args) {
  typedef typename method_of<decltype(Impl)>::owner Proxy;
  Proxy* proxy = bridged_proxy<Proxy>(instance);
  if (!proxy) return call_toolkit<Field>(instance, args...);
  if (call_converted<Impl>(proxy, args...)) return TRUE;
  return call_converted<Hook>(proxy, args...) ? TRUE : FALSE;
}

// The shapes as functions of exactly the type of the class-structure field
// `Field`, so that a class record installs them with one line each.
template <auto Field, class Function>
struct Shapes;
template <auto Field, class R, class Instance, class... A>
struct Shapes<Field, R (*)(Instance*, A...)> {
  template <auto Impl, auto Hook>
  static R handler(Instance* instance, A... args) {
    return handler_proxy<Field, Impl, Hook>(instance, args...);
  }
  template <auto Impl>
  static R implementation(Instance* instance, A... args) {
    return implementation_proxy<Field, Impl>(instance, args...);
  }
  template <auto Impl, auto Hook>
  static R event(Instance* instance, A... args) {
    return event_proxy<Field, Impl, Hook>(instance, args...);
  }
};

template <class Klass, class Field>
using FieldType = std::remove_reference_t<decltype(std::declval<Klass*>()->*std::declval<Field>())>;

template <auto Field, auto Impl, auto Hook, class Klass>
void install_handler(Klass* klass) {
  klass->*Field = &Shapes<Field, FieldType<Klass, decltype(Field)>>::template handler<Impl, Hook>;
}
template <auto Field, auto Impl, class Klass>
void install_implementation(Klass* klass) {
  klass->*Field = &Shapes<Field, FieldType<Klass, decltype(Field)>>::template implementation<Impl>;
}
template <auto Field, auto Impl, auto Hook, class Klass>
void install_event(Klass* klass) {
  klass->*Field = &Shapes<Field, FieldType<Klass, decltype(Field)>>::template event<Impl, Hook>;
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SRC_PROXY_DISPATCH_H
