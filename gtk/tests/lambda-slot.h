// Slots made from lambdas, for tests: connect_lambda(w->sig_show(), [&] { ... }).
#ifndef ORVA_GTK_TESTS_LAMBDA_SLOT_H
#define ORVA_GTK_TESTS_LAMBDA_SLOT_H

#include <orva/base/connection.h>
#include <orva/base/destroy-notify.h>
#include <orva/base/slot.h>

#include <functional>

namespace gtk_test {

// Wraps a callable as a slot: connect_lambda takes the slot type from the signal proxy, and the
// specialisation splits it into result and parameters for invoke to match. The primary template
// stays undefined, so other slot types fail to compile.
template <class SlotT>
class LambdaSlot;

template <class R, class... P>
class LambdaSlot<Orva::TypedSlot<R, P...>> : public Orva::TypedSlot<R, P...> {
 public:
  explicit LambdaSlot(std::function<R(P...)> function, bool* deleted = nullptr)
      : function_(std::move(function)), deleted_(deleted) {}
  // The flag lets a test see when the slot dies, so it must outlive the slot.
  ~LambdaSlot() override {
    if (deleted_) *deleted_ = true;
  }
  R invoke(P... args) const override { return function_(args...); }

 private:
  std::function<R(P...)> function_;
  bool* deleted_;
};

template <class Proxy, class F>
Orva::Connection connect_lambda(Proxy proxy, F function, Orva::DestroyNotifier* notifier = nullptr,
                                bool* deleted = nullptr) {
  // The lambda is copied into the slot, but variables it captures by reference must live as long
  // as the signal can fire.
  return proxy.connect(new LambdaSlot<typename Proxy::SlotType>(function, deleted), notifier);
}

}  // namespace gtk_test

#endif
