#ifndef ORVA_BASE_METHOD_SLOT_H
#define ORVA_BASE_METHOD_SLOT_H

#include <orva/base/slot.h>

namespace Orva {

// A slot that calls a member function on an object it does not own. Give the
// object (or what owns it) as the notifier when connecting, so that the
// connection ends when the object dies.
template <class T, class R, class... P>
class MethodSlot : public TypedSlot<R, P...> {
 public:
  typedef R (T::*Method)(P...);
  MethodSlot(T* object, Method method) : object_(object), method_(method) {}
  R invoke(P... args) const override { return (object_->*method_)(args...); }
  T* object() const { return object_; }

 private:
  T* object_;
  Method method_;
};

template <class T, class R>
using MethodSlot0 = MethodSlot<T, R>;
template <class T, class R, class P1>
using MethodSlot1 = MethodSlot<T, R, P1>;
template <class T, class R, class P1, class P2>
using MethodSlot2 = MethodSlot<T, R, P1, P2>;
template <class T, class R, class P1, class P2, class P3>
using MethodSlot3 = MethodSlot<T, R, P1, P2, P3>;
template <class T, class R, class P1, class P2, class P3, class P4>
using MethodSlot4 = MethodSlot<T, R, P1, P2, P3, P4>;
template <class T, class R, class P1, class P2, class P3, class P4, class P5>
using MethodSlot5 = MethodSlot<T, R, P1, P2, P3, P4, P5>;
template <class T, class R, class P1, class P2, class P3, class P4, class P5, class P6>
using MethodSlot6 = MethodSlot<T, R, P1, P2, P3, P4, P5, P6>;

}  // namespace Orva

#endif
