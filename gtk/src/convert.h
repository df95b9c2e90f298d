// Turning the toolkit's arguments into the library's and back, shared by the
// proxy functions of the class bridge and the marshal functions of toolkit
// signals. Both directions are driven by the type on the other side (the
// slot's or method's parameter, the class function's), so a pair with no rule
// does not compile:
//   - records with a view class of the same layout (events, rectangles,
//     allocations, requisitions, selection data) are viewed in place: `V`
//     views a record when `V::view(record)` exists;
//   - objects are wrapped and cast to the proxy class `P`, whose record
//     (`P::Record`) names the toolkit instance type it wraps;
//   - enumerations of the layer map to the toolkit's through ToolkitEnum;
//   - strings are copied once; plain values pass unchanged.
// Nothing here names a class of the layer: a new class brings its own record.
#ifndef ORVA_GTK_SRC_CONVERT_H
#define ORVA_GTK_SRC_CONVERT_H

#include <gdk/gdk.h>
#include <orva/base/object.h>
#include <orva/gdk/wrap-cast.h>

#include <cstring>
#include <string>
#include <type_traits>
#include <utility>

namespace Orva {
namespace Gtk {
namespace Private {

// The toolkit enumeration with the same values as the layer's `E`;
// specialised next to each enumeration.
template <class E>
struct ToolkitEnum;

template <class T>
using Bare = std::remove_cv_t<std::remove_reference_t<std::remove_pointer_t<T>>>;

template <class V, class Record, class = void>
struct Views : std::false_type {};
template <class V, class Record>
struct Views<V, Record, std::void_t<decltype(V::view(std::declval<Record*>()))>> : std::true_type {
};

template <class P, class Instance, class = void>
struct Wraps : std::false_type {};
template <class P, class Instance>
struct Wraps<P, Instance, std::enable_if_t<std::is_base_of<Orva::Object, P>::value>>
    : std::is_same<typename P::Record::Instance, Instance> {};

// Toolkit value `from` as the library type `To`.
template <class To, class From>
decltype(auto) convert(From from) {
  typedef std::remove_cv_t<std::remove_reference_t<To>> Target;
  if constexpr (std::is_same<Target, From>::value) {
    return from;
  } else if constexpr (std::is_same<Target, bool>::value && std::is_same<From, gboolean>::value) {
    return from != FALSE;
  } else if constexpr (std::is_enum<Target>::value) {
    static_assert(std::is_same<typename ToolkitEnum<Target>::type, From>::value,
                  "no such enumeration of the toolkit");
    return static_cast<Target>(from);
  } else if constexpr (std::is_same<Target, std::string>::value) {
    static_assert(std::is_same<From, const gchar*>::value || std::is_same<From, gchar*>::value,
                  "strings come from the toolkit's text");
    return from ? std::string(from) : std::string();
  } else if constexpr (std::is_pointer<From>::value &&
                       Views<Bare<To>, std::remove_pointer_t<From>>::value) {
    if constexpr (std::is_reference<To>::value) {
      // Read-only views take the record as const.
      return Bare<To>::view(static_cast<const std::remove_pointer_t<From>*>(from));
    } else if constexpr (std::is_reference<decltype(Bare<To>::view(from))>::value) {
      // A read-only view taken by pointer: an optional record (a drawing
      // area, a point array) may be null.
      return from ? &Bare<To>::view(from) : static_cast<To>(nullptr);
    } else {
      return Bare<To>::view(from);
    }
  } else if constexpr (std::is_same<From, GdkEventAny*>::value) {
    // The class functions that take the common event header get the whole event.
    return Bare<To>::view(reinterpret_cast<GdkEvent*>(from));
  } else {
    static_assert(std::is_pointer<To>::value && Wraps<Bare<To>, std::remove_pointer_t<From>>::value,
                  "no conversion from this toolkit type to this library type");
    return Gdk::Private::wrap_cast<Bare<To>>(from);
  }
}

// Library value `from` as the toolkit type `To` (a class function's parameter).
template <class To, class From>
To to_toolkit(From&& from) {
  typedef std::remove_cv_t<std::remove_reference_t<From>> Source;
  if constexpr (std::is_same<Source, To>::value) {
    return from;
  } else if constexpr (std::is_same<To, gboolean>::value && std::is_same<Source, bool>::value) {
    return from ? TRUE : FALSE;
  } else if constexpr (std::is_same<Source, std::string>::value) {
    // Valid for the call: the string is the caller's argument.
    static_assert(std::is_same<To, const gchar*>::value, "strings go to the toolkit as text");
    return from.c_str();
  } else if constexpr (std::is_enum<Source>::value) {
    static_assert(std::is_same<typename ToolkitEnum<Source>::type, To>::value,
                  "no such enumeration of the toolkit");
    return static_cast<To>(from);
  } else if constexpr (std::is_pointer<To>::value &&
                       Views<Bare<Source>, std::remove_pointer_t<To>>::value) {
    // A view has its record's layout and address.
    if constexpr (std::is_pointer<Source>::value) {
      return reinterpret_cast<To>(const_cast<Bare<Source>*>(from));
    } else {
      return reinterpret_cast<To>(const_cast<Bare<Source>*>(&from));
    }
  } else if constexpr (std::is_same<To, GdkEventAny*>::value) {
    return &const_cast<GdkEvent*>(from.gdk_event())->any;
  } else {
    static_assert(
        std::is_pointer<Source>::value && Wraps<Bare<Source>, std::remove_pointer_t<To>>::value,
        "no conversion from this library type to this toolkit type");
    return from ? reinterpret_cast<To>(from->g_object()) : nullptr;
  }
}

// At most `length` bytes, and never past a zero byte: a signal whose text
// argument is not of static scope hands over a copy that ends at the first
// zero, so reading the full length could run past it. A negative length
// means the whole zero-terminated text.
inline std::string convert_text(const gchar* text, int length) {
  if (!text) return std::string();
  if (length < 0) return std::string(text);
  return std::string(text, strnlen(text, static_cast<std::size_t>(length)));
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SRC_CONVERT_H
