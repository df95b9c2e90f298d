/*
 * Supplies the reference counting and weak references behind host objects. An object and its weak
 * references share one slot holding a plain pointer, which is cleared when the object goes away,
 * so a weak reference can outlive its target.
 */
#include "host/voSupportsImpl.h"

namespace {

std::atomic<long> gLiveObjects{0};

// Holds the slot and not the object, so it adds nothing to the target's reference count.
class voWeakReference final : public voSupportsImpl<voWeakReference, voIWeakReference> {
 public:
  explicit voWeakReference(std::shared_ptr<voWeakSlot> slot) : slot_(std::move(slot)) {}

  voresult QueryReferent(const voIID& iid, void** result) override {
    if (!result) return VO_ERROR_NULL_POINTER;
    *result = nullptr;
    if (!slot_->target) return VO_ERROR_NULL_POINTER;
    return slot_->target->QueryInterface(iid, result);
  }

 private:
  std::shared_ptr<voWeakSlot> slot_;
};

}  // namespace

long voObjectBase::LiveObjects() {
  return gLiveObjects.load();
}

voObjectBase::voObjectBase() {
  ++gLiveObjects;
}

voObjectBase::~voObjectBase() {
  // Also covers an object destroyed without passing through ReleaseImpl.
  if (weak_) weak_->target = nullptr;
  --gLiveObjects;
}

uint32_t voObjectBase::ReleaseImpl() {
  uint32_t n = --refcnt_;
  if (n == 0) {
    // Stabilise so that releases made by the destructor cannot reach zero again.
    refcnt_ = 1;
    // Cleared before LastRelease and the destructor, so no weak reference can revive an object
    // being torn down.
    if (weak_) weak_->target = nullptr;
    LastRelease();
    delete this;
  }
  return n;
}

voresult voObjectBase::MakeWeakReference(voISupports* self, voIWeakReference** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  // The slot is made on first request and then shared by later weak references.
  if (!weak_) {
    weak_ = std::make_shared<voWeakSlot>();
    weak_->target = self;
  }
  *result = new voWeakReference(weak_);
  (*result)->AddRef();
  return VO_OK;
}

voCOMPtr<voIWeakReference> VO_GetWeakReference(voISupports* obj) {
  auto source = VO_Query<voISupportsWeakReference>(obj);
  if (!source) return nullptr;
  voCOMPtr<voIWeakReference> ref;
  if (VO_FAILED(source->GetWeakReference(ref.OutParam()))) return nullptr;
  return ref;
}

bool VO_SameObject(voISupports* a, voISupports* b) {
  if (a == b) return true;
  if (!a || !b) return false;
  // Pointers to two interfaces of one object can differ, so both are first brought to voISupports.
  auto ca = VO_Query<voISupports>(a);
  auto cb = VO_Query<voISupports>(b);
  return ca.get() == cb.get();
}
