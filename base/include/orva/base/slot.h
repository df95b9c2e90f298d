#ifndef ORVA_BASE_SLOT_H
#define ORVA_BASE_SLOT_H

namespace Orva {

// A reference-counted callable. A new slot carries one floating reference;
// whoever adopts it (a connection, a bound slot, a main-loop source) takes a
// reference and sinks it.
class Slot {
 public:
  Slot() : ref_count_(1), floating_(true) {}
  Slot(const Slot&) = delete;
  Slot& operator=(const Slot&) = delete;
  virtual ~Slot() = 0;

  void ref() { ++ref_count_; }
  void unref() {
    if (--ref_count_ == 0) delete this;
  }
  void sink() {
    if (floating_) {
      floating_ = false;
      unref();
    }
  }
  int ref_count() const { return ref_count_; }
  bool floating() const { return floating_; }

 private:
  int ref_count_;
  bool floating_;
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
