#ifndef ORVA_BASE_TESTS_LAMBDA_SLOT_H
#define ORVA_BASE_TESTS_LAMBDA_SLOT_H

#include <orva/base/slot.h>

#include <functional>
#include <utility>

// A slot that runs a test's lambda and reports its own deletion.
template <class R, class... P>
class LambdaSlot : public Orva::TypedSlot<R, P...> {
 public:
  explicit LambdaSlot(std::function<R(P...)> body, bool* deleted = nullptr)
      : body_(std::move(body)), deleted_(deleted) {}
  ~LambdaSlot() override {
    if (deleted_) *deleted_ = true;
  }
  R invoke(P... args) const override { return body_(args...); }

 private:
  std::function<R(P...)> body_;
  bool* deleted_;
};

#endif
