// The shared implementation of counting, QueryInterface and weak references.
//
//   class voFoo final : public voSupportsImpl<voFoo, voIFoo, voIBar> { ... };
//
// gives voFoo reference counting, a QueryInterface that answers voISupports,
// voIFoo, voIBar and every interface they extend, and GetWeakReference when
// voISupportsWeakReference is among the interfaces.
#ifndef HOST_VOSUPPORTSIMPL_H
#define HOST_VOSUPPORTSIMPL_H

#include <atomic>
#include <memory>
#include <type_traits>

#include "host/voIWeakReference.h"

// What a weak reference points through; cleared when the object dies.
struct voWeakSlot {
  voISupports* target = nullptr;
};

class voObjectBase {
 public:
  // Counted host objects alive in the process; tests compare it before and
  // after a scenario to find leaks.
  static long LiveObjects();

 protected:
  voObjectBase();
  virtual ~voObjectBase();
  voObjectBase(const voObjectBase&) = delete;
  voObjectBase& operator=(const voObjectBase&) = delete;

  uint32_t AddRefImpl() { return ++refcnt_; }
  uint32_t ReleaseImpl();
  uint32_t RefCount() const { return refcnt_; }
  voresult MakeWeakReference(voISupports* self, voIWeakReference** result);
  // Called before destruction when the count reaches zero; objects use it to
  // break links that would otherwise call back into a dying object.
  virtual void LastRelease() {}

 private:
  std::atomic<uint32_t> refcnt_{0};
  std::shared_ptr<voWeakSlot> weak_;
};

namespace vo_detail {

template <class I, class Self>
bool QueryChain(Self* self, const voIID& iid, void** result) {
  if (iid == I::GetIID()) {
    *result = static_cast<I*>(self);
    return true;
  }
  if constexpr (std::is_same_v<I, voISupports>) {
    return false;
  } else {
    return QueryChain<typename I::BaseInterface>(static_cast<I*>(self), iid, result);
  }
}

}  // namespace vo_detail

template <class Derived, class First, class... Rest>
class voSupportsImpl : public voObjectBase, public First, public Rest... {
 public:
  uint32_t AddRef() override { return AddRefImpl(); }
  uint32_t Release() override { return ReleaseImpl(); }
  voresult QueryInterface(const voIID& iid, void** result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = nullptr;
    bool found = vo_detail::QueryChain<First>(this, iid, result) ||
                 (vo_detail::QueryChain<Rest>(this, iid, result) || ...);
    if (!found) return VO_ERROR_NO_INTERFACE;
    static_cast<voISupports*>(static_cast<First*>(this))->AddRef();
    return VO_OK;
  }
  // Overrides voISupportsWeakReference's method when the object offers it.
  voresult GetWeakReference(voIWeakReference** result) {
    return MakeWeakReference(CanonicalSupports(), result);
  }

 protected:
  voISupports* CanonicalSupports() { return static_cast<First*>(this); }
};

// Creates a T with one reference held by the returned pointer.
template <class T, class... Args>
voCOMPtr<T> VO_MakeCounted(Args&&... args) {
  return voCOMPtr<T>(new T(std::forward<Args>(args)...));
}

#endif
