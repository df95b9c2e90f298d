#ifndef ORVA_BASE_BIND_H
#define ORVA_BASE_BIND_H

#include <orva/base/slot.h>

#include <type_traits>

namespace Orva {

// A zero-argument slot that calls a one-argument slot with a bound value.
// The inner slot is adopted: a fresh floating one ends up owned by this slot.
template <class R, class P1>
class BoundSlot0_1 : public Slot0<R> {
 public:
  BoundSlot0_1(Slot1<R, P1>* inner, P1 value) : inner_(inner), value_(value) {
    inner_->ref();
    inner_->sink();
  }
  ~BoundSlot0_1() override { inner_->unref(); }
  R invoke() const override { return inner_->invoke(value_); }

 private:
  Slot1<R, P1>* inner_;
  // Stored by value even when P1 is a reference, so that the bound value
  // cannot dangle.
  std::decay_t<P1> value_;
};

}  // namespace Orva

#endif
