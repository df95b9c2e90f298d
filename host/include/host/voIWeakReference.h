// Weak references: handles that find their object while it lives and null
// once it is gone.
#ifndef HOST_VOIWEAKREFERENCE_H
#define HOST_VOIWEAKREFERENCE_H

#include "host/voCOMPtr.h"
#include "host/voInterface.h"

class voIWeakReference : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a47-3b1d-4c2e-9f4a-6d8b2c0e1047}")
  // The object viewed as `iid`, with a reference; VO_ERROR_NULL_POINTER once
  // the object is gone.
  virtual voresult QueryReferent(const voIID& iid, void** result) = 0;
};

// Implemented by objects that can be held weakly.
class voISupportsWeakReference : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a48-3b1d-4c2e-9f4a-6d8b2c0e1048}")
  virtual voresult GetWeakReference(voIWeakReference** result) = 0;
};

// A weak reference to `obj`, or null when it cannot be held weakly.
voCOMPtr<voIWeakReference> VO_GetWeakReference(voISupports* obj);

// The referent of `ref` as T, or null when ref is null or the object is gone.
template <class T>
voCOMPtr<T> VO_QueryReferent(voIWeakReference* ref, voresult* rv = nullptr) {
  voCOMPtr<T> out;
  voresult r = VO_ERROR_NULL_POINTER;
  if (ref) r = ref->QueryReferent(T::GetIID(), out.OutVoid());
  if (rv) *rv = r;
  if (VO_FAILED(r)) return nullptr;
  return out;
}
template <class T>
voCOMPtr<T> VO_QueryReferent(const voCOMPtr<voIWeakReference>& ref, voresult* rv = nullptr) {
  return VO_QueryReferent<T>(ref.get(), rv);
}

#endif
