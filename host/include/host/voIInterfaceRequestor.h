// Asking an object for a related object that it does not implement itself
// (a document shell for its window, for example).
#ifndef HOST_VOIINTERFACEREQUESTOR_H
#define HOST_VOIINTERFACEREQUESTOR_H

#include "host/voCOMPtr.h"
#include "host/voInterface.h"

class voIInterfaceRequestor : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a30-3b1d-4c2e-9f4a-6d8b2c0e1030}")
  virtual voresult GetInterface(const voIID& iid, void** result) = 0;
};

template <class T>
voCOMPtr<T> VO_GetInterface(voISupports* source, voresult* rv = nullptr) {
  voCOMPtr<T> out;
  voresult r = VO_ERROR_NO_INTERFACE;
  auto req = VO_Query<voIInterfaceRequestor>(source);
  if (req) r = req->GetInterface(T::GetIID(), out.OutVoid());
  if (rv) *rv = r;
  return VO_FAILED(r) ? nullptr : out;
}

#endif
