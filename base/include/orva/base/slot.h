#ifndef ORVA_BASE_SLOT_H
#define ORVA_BASE_SLOT_H

#include <orva/base/floating-ref-counted.h>

namespace Orva {

// A reference-counted callable. A new slot is floating; whoever adopts it (a
// connection, a bound slot, a main-loop source) takes a reference and sinks
// the floating one.
class Slot : public FloatingRefCounted {
 public:
  ~Slot() override = 0;
};

// The interface of slots taking P... and returning R. SlotN<R, P1..PN> below
// name its instances by arity.
template <class R, class... P>
class TypedSlot : public Slot {
 public:
  typedef R result_type;
  virtual R invoke(P... args) const = 0;
};

template <class R>
using Slot0 = TypedSlot<R>;
template <class R, class P1>
using Slot1 = TypedSlot<R, P1>;
template <class R, class P1, class P2>
using Slot2 = TypedSlot<R, P1, P2>;
template <class R, class P1, class P2, class P3>
using Slot3 = TypedSlot<R, P1, P2, P3>;
template <class R, class P1, class P2, class P3, class P4>
using Slot4 = TypedSlot<R, P1, P2, P3, P4>;
template <class R, class P1, class P2, class P3, class P4, class P5>
using Slot5 = TypedSlot<R, P1, P2, P3, P4, P5>;
template <class R, class P1, class P2, class P3, class P4, class P5, class P6>
using Slot6 = TypedSlot<R, P1, P2, P3, P4, P5, P6>;

}  // namespace Orva

#endif
