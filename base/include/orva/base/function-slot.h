/*
 * Adapts a plain function to the slot interface: the constructor stores its address, and a call to
 * the virtual invoke() forwards the arguments and hands back the result.
 */
#ifndef ORVA_BASE_FUNCTION_SLOT_H
#define ORVA_BASE_FUNCTION_SLOT_H

#include <orva/base/slot.h>

namespace Orva {

// A slot that calls a plain function.
template <class R, class... P>
class FunctionSlot : public TypedSlot<R, P...> {
 public:
  typedef R (*Function)(P...);
  // `function` must not be null, because invoke() calls it without a check.
  explicit FunctionSlot(Function function) : function_(function) {}
  // Arguments are forwarded as lvalues, so a by-value parameter is copied again and a move-only
  // type does not compile. Returning the call's result is also valid when R is void.
  R invoke(P... args) const override { return function_(args...); }

 private:
  Function function_;
};

// Fixed-arity names for the same template: FunctionSlot1<void, const char*> is FunctionSlot<void,
// const char*>, not a separate class.
template <class R>
using FunctionSlot0 = FunctionSlot<R>;
template <class R, class P1>
using FunctionSlot1 = FunctionSlot<R, P1>;
template <class R, class P1, class P2>
using FunctionSlot2 = FunctionSlot<R, P1, P2>;
template <class R, class P1, class P2, class P3>
using FunctionSlot3 = FunctionSlot<R, P1, P2, P3>;
template <class R, class P1, class P2, class P3, class P4>
using FunctionSlot4 = FunctionSlot<R, P1, P2, P3, P4>;
template <class R, class P1, class P2, class P3, class P4, class P5>
using FunctionSlot5 = FunctionSlot<R, P1, P2, P3, P4, P5>;
template <class R, class P1, class P2, class P3, class P4, class P5, class P6>
using FunctionSlot6 = FunctionSlot<R, P1, P2, P3, P4, P5, P6>;

}  // namespace Orva

#endif
