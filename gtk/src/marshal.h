// The marshal functions of toolkit signals: the toolkit calls one with the
// instance, the signal's arguments and the connection record; it converts
// the arguments and invokes the record's slot.
//
// A signal's marshal is normally derived from its class function:
//   const TypedWrapSignal<Slot0<void>> Button::clicked_signal(
//       "clicked", Private::class_marshal<&GtkButtonClass::clicked>);
// The toolkit's argument types are the class function's, and each must
// convert to the slot's parameter (convert.h), so a slot type that does not
// fit the signal is a compile error. Signals whose slots see the arguments
// differently (text with a length, a dropped context id) use one of the
// hand-written marshals at the end, each typed with its slot.
#ifndef ORVA_GTK_SRC_MARSHAL_H
#define ORVA_GTK_SRC_MARSHAL_H

#include <glib-object.h>
#include <orva/base/slot.h>
#include <orva/gtk/gtk-signals.h>

#include <string>
#include <type_traits>

#include "convert.h"

namespace Orva {
namespace Gtk {
namespace Private {

template <class R>
struct ToolkitResult {
  typedef R type;
};
template <>
struct ToolkitResult<bool> {
  typedef gboolean type;
};

template <class SlotT>
struct SlotCall;
template <class R, class... P>
struct SlotCall<TypedSlot<R, P...>> {
  template <class... A>
  static R invoke(const TypedSlot<R, P...>* slot, A... args) {
    static_assert(sizeof...(P) == sizeof...(A), "the slot takes other arguments than the signal");
    return slot->invoke(convert<P>(args)...);
  }
};

// `ToolkitArgs` are the signal's C argument types after the instance; the
// slot gets each one converted.
template <class SlotT, class... ToolkitArgs>
typename ToolkitResult<typename SlotT::result_type>::type marshal(GObject*, ToolkitArgs... args,
                                                                  gpointer data) {
  const SlotT* slot = static_cast<const SlotT*>(static_cast<ConnectionImpl*>(data)->slot());
  if constexpr (std::is_void<typename SlotT::result_type>::value) {
    SlotCall<SlotT>::invoke(slot, args...);
  } else {
    return SlotCall<SlotT>::invoke(slot, args...) ? TRUE : FALSE;
  }
}

// The only maker of Marshal<SlotT> values.
template <class SlotT>
struct MarshalOf {
  // The generic marshal over the toolkit argument types `A`.
  template <class... A>
  static Marshal<SlotT> over() {
    return Marshal<SlotT>(G_CALLBACK((&marshal<SlotT, A...>)));
  }
  // A hand-written marshal; it must call a slot of type SlotT.
  template <class Function>
  static Marshal<SlotT> hand_written(Function* function) {
    return Marshal<SlotT>(reinterpret_cast<GCallback>(function));
  }
};

// The marshal of the signal whose class function is `Field`, for whichever
// slot type the signal declares; see the top of this file.
template <auto Field>
struct ClassMarshal;
template <class Klass, class R, class Instance, class... A, R (*Klass::*Field)(Instance*, A...)>
struct ClassMarshal<Field> {
  template <class SlotT>
  operator Marshal<SlotT>() const {
    static_assert(std::is_same<typename ToolkitResult<typename SlotT::result_type>::type, R>::value,
                  "the slot's result does not match the signal's");
    return MarshalOf<SlotT>::template over<A...>();
  }
};
template <auto Field>
constexpr ClassMarshal<Field> class_marshal{};

// A marshal named by its slot type and either the toolkit's argument types
// or a hand-written function; constant, so that signals of any unit can be
// built from it while the library loads.
template <class SlotT, class... A>
struct GenericMarshal {
  operator Marshal<SlotT>() const { return MarshalOf<SlotT>::template over<A...>(); }
};
template <class SlotT, auto Function>
struct HandWrittenMarshal {
  operator Marshal<SlotT>() const { return MarshalOf<SlotT>::hand_written(Function); }
};

// Signals whose arguments the slot sees plainly.
constexpr GenericMarshal<Slot2<void, int, int>, gint, gint> slot2_void_int_int_callback{};
constexpr GenericMarshal<Slot1<void, int>, gint> slot1_void_int_callback{};
// One boolean: the toolkit's non-zero is true.
constexpr GenericMarshal<Slot1<void, bool>, gboolean> slot1_void_bool_callback{};

// Text only; the status bar's context id is dropped.
void text_only_marshal(GObject* instance, guint context_id, const gchar* text, gpointer data);
constexpr HandWrittenMarshal<Slot1<void, const std::string&>, &text_only_marshal>
    slot1_void_uint_string_callback{};
// Exactly `length` bytes of text, and the insertion position to write to.
void text_length_position_marshal(GObject* instance, const gchar* text, gint length, gint* position,
                                  gpointer data);
constexpr HandWrittenMarshal<Slot2<void, const std::string&, int*>, &text_length_position_marshal>
    slot2_void_string_length_intp_callback{};

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva

#endif  // ORVA_GTK_SRC_MARSHAL_H
