// Calling an interface method from page script without glue per method.
//
// VO_ScriptInvoke<&voIFoo::Bar> reads the script's arguments into the
// method's parameters, calls it on the object, and hands the results back.
// The parameter types decide the conversions, so a method whose types the
// bridge cannot carry does not compile:
//
//   in:  const voString&, const PRUnichar* (null for script null/undefined),
//        const char*, bool, integers, double, and T* of an interface T
//   out: voString&, voCString&, PRUnichar** and char** (host memory, freed
//        here), bool*, integer and double pointers, and T** of an interface
//
// Every parameter takes the script argument at its own position, except a
// last out parameter, which becomes the call's value. Another out parameter
// expects an object at its position and sets its "value" property. A failure
// result throws a script error that names the method and the result code.
#ifndef HOST_VOSCRIPTBRIDGE_H
#define HOST_VOSCRIPTBRIDGE_H

#include <cstdint>
#include <limits>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "host/voCOMPtr.h"
#include "host/voHostBuffer.h"
#include "host/voString.h"

// The arguments and results of one call from script. Made by the host's
// script engine; the invoker below only reads and writes through it.
class voScriptFrame {
 public:
  explicit voScriptFrame(void* engineContext) : ctx_(engineContext) {}

  unsigned ArgCount() const;
  bool ArgIsNullish(unsigned index) const;  // missing, undefined or null
  voString ArgString(unsigned index) const;
  double ArgNumber(unsigned index) const;
  bool ArgBool(unsigned index) const;
  // The host object that the argument wraps, null for null/undefined;
  // throws a script type error for anything else.
  voISupports* ArgObject(unsigned index) const;

  // Each Push leaves one value for the next Store or for the call's value.
  void PushUndefined();
  void PushNull();
  void PushString(const voString& value);
  void PushNumber(double value);
  void PushBool(bool value);
  // Wraps `object` as the interface `iid` shows it (nodes and events get
  // their DOM bindings; node lists become arrays).
  void PushObject(voISupports* object, const voIID& iid);
  // Moves the pushed value into the "value" property of the argument at
  // `index` when that argument is an object; drops it otherwise.
  void StoreOut(unsigned index);
  // Throws a script error "<method>: failed (0x<code>)"; does not return.
  [[noreturn]] void Fail(const char* method, voresult code);
  // The host object behind "this", or a script type error.
  voISupports* This() const;
  // For the host's own hand-written members.
  void* EngineContext() const { return ctx_; }

 private:
  void* ctx_;
};

namespace voScriptBridgeDetail {

template <class T>
constexpr bool kIsInterface = std::is_base_of<voISupports, T>::value;

// One slot per parameter type: Load reads an in parameter, Arg gives what the
// method receives, Push hands an out parameter's value to the script.
template <class P, class Enable = void>
struct Slot {
  static_assert(sizeof(P) == 0, "this parameter type cannot be carried to or from script");
};

template <>
struct Slot<const voString&> {
  static constexpr bool kOut = false;
  voString value;
  void Load(voScriptFrame& f, unsigned i) { value = f.ArgString(i); }
  const voString& Arg() { return value; }
};

template <>
struct Slot<const PRUnichar*> {
  static constexpr bool kOut = false;
  voString value;
  bool null = true;
  void Load(voScriptFrame& f, unsigned i) {
    null = f.ArgIsNullish(i);
    if (!null) value = f.ArgString(i);
  }
  const PRUnichar* Arg() { return null ? nullptr : value.c_str(); }
};

template <>
struct Slot<const char*> {
  static constexpr bool kOut = false;
  std::string value;
  bool null = true;
  void Load(voScriptFrame& f, unsigned i) {
    null = f.ArgIsNullish(i);
    if (!null) value = f.ArgString(i).ToUTF8();
  }
  const char* Arg() { return null ? nullptr : value.c_str(); }
};

template <>
struct Slot<bool> {
  static constexpr bool kOut = false;
  bool value = false;
  void Load(voScriptFrame& f, unsigned i) { value = f.ArgBool(i); }
  bool Arg() { return value; }
};

template <class N>
struct Slot<N, std::enable_if_t<std::is_arithmetic<N>::value && !std::is_same<N, bool>::value>> {
  static constexpr bool kOut = false;
  N value{};
  void Load(voScriptFrame& f, unsigned i) {
    double d = f.ArgNumber(i);
    // Out-of-range and NaN arguments become 0 rather than undefined behaviour.
    if (std::is_integral<N>::value &&
        !(d >= static_cast<double>(std::numeric_limits<N>::lowest()) &&
          d <= static_cast<double>(std::numeric_limits<N>::max())))
      d = 0;
    value = static_cast<N>(d);
  }
  N Arg() { return value; }
};

template <class T>
struct Slot<T*, std::enable_if_t<kIsInterface<T>>> {
  static constexpr bool kOut = false;
  voCOMPtr<T> value;
  void Load(voScriptFrame& f, unsigned i) {
    voISupports* o = f.ArgObject(i);
    if (o) value = VO_Query<T>(o);
  }
  T* Arg() { return value.get(); }
};

template <>
struct Slot<voString&> {
  static constexpr bool kOut = true;
  voString value;
  voString& Arg() { return value; }
  void Push(voScriptFrame& f) { f.PushString(value); }
};

template <>
struct Slot<voCString&> {
  static constexpr bool kOut = true;
  voCString value;
  voCString& Arg() { return value; }
  void Push(voScriptFrame& f) { f.PushString(voString::FromUTF8(value)); }
};

template <>
struct Slot<PRUnichar**> {
  static constexpr bool kOut = true;
  voHostBuffer<PRUnichar> value;
  PRUnichar** Arg() { return value.OutParam(); }
  void Push(voScriptFrame& f) {
    if (value)
      f.PushString(voString::FromRaw(value.get()));
    else
      f.PushNull();
  }
};

template <>
struct Slot<char**> {
  static constexpr bool kOut = true;
  voHostBuffer<char> value;
  char** Arg() { return value.OutParam(); }
  void Push(voScriptFrame& f) {
    if (value)
      f.PushString(voString::FromUTF8(value.get()));
    else
      f.PushNull();
  }
};

template <>
struct Slot<bool*> {
  static constexpr bool kOut = true;
  bool value = false;
  bool* Arg() { return &value; }
  void Push(voScriptFrame& f) { f.PushBool(value); }
};

template <class N>
struct Slot<N*, std::enable_if_t<std::is_arithmetic<N>::value && !std::is_same<N, bool>::value>> {
  static constexpr bool kOut = true;
  N value{};
  N* Arg() { return &value; }
  void Push(voScriptFrame& f) { f.PushNumber(static_cast<double>(value)); }
};

template <class T>
struct Slot<T**, std::enable_if_t<kIsInterface<T>>> {
  static constexpr bool kOut = true;
  voCOMPtr<T> value;
  T** Arg() { return value.OutParam(); }
  void Push(voScriptFrame& f) { f.PushObject(value.get(), T::GetIID()); }
};

template <class Method>
struct Signature;

template <class C, class... A>
struct Signature<voresult (C::*)(A...)> {
  using Class = C;
  using Slots = std::tuple<Slot<A>...>;
  static constexpr size_t kCount = sizeof...(A);
};

template <class Slots, size_t... I>
void LoadAll(voScriptFrame& f, Slots& slots, std::index_sequence<I...>) {
  (void)f;
  (void)slots;
  auto load = [&](auto& slot, unsigned index) {
    if constexpr (!std::decay_t<decltype(slot)>::kOut) slot.Load(f, index);
  };
  (void)load;
  (load(std::get<I>(slots), static_cast<unsigned>(I)), ...);
}

template <class Slots, size_t... I>
void PushAll(voScriptFrame& f, Slots& slots, std::index_sequence<I...>) {
  (void)f;
  (void)slots;
  constexpr size_t kLast = sizeof...(I) - 1;
  bool returned = false;
  auto push = [&](auto& slot, size_t index) {
    if constexpr (std::decay_t<decltype(slot)>::kOut) {
      slot.Push(f);
      if (index == kLast)
        returned = true;
      else
        f.StoreOut(static_cast<unsigned>(index));
    }
  };
  (void)push;
  (push(std::get<I>(slots), I), ...);
  if (!returned) f.PushUndefined();
}

template <class Method, class Slots, size_t... I>
voresult CallWith(typename Signature<Method>::Class* object, Method method, Slots& slots,
                  std::index_sequence<I...>) {
  (void)slots;
  return (object->*method)(std::get<I>(slots).Arg()...);
}

}  // namespace voScriptBridgeDetail

// The invoker of one method; its address goes into a member table
// (voScriptInterface.h). The object is asked for the method's interface on
// every call, so a method never runs on an object of the wrong kind.
template <auto Method>
void VO_ScriptInvoke(voScriptFrame& frame, const char* name) {
  using Sig = voScriptBridgeDetail::Signature<decltype(Method)>;
  using C = typename Sig::Class;
  using Indices = std::make_index_sequence<Sig::kCount>;
  voCOMPtr<C> object = VO_Query<C>(frame.This());
  if (!object) frame.Fail(name, VO_ERROR_NO_INTERFACE);
  typename Sig::Slots slots;
  voScriptBridgeDetail::LoadAll(frame, slots, Indices());
  voresult rv = voScriptBridgeDetail::CallWith(object.get(), Method, slots, Indices());
  if (VO_FAILED(rv)) frame.Fail(name, rv);
  if constexpr (Sig::kCount == 0)
    frame.PushUndefined();
  else
    voScriptBridgeDetail::PushAll(frame, slots, Indices());
}

#endif
