// Services: one shared instance per class, created on first request.
#ifndef HOST_VOISERVICEMANAGER_H
#define HOST_VOISERVICEMANAGER_H

#include "host/voInterface.h"

class voIServiceManager : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a42-3b1d-4c2e-9f4a-6d8b2c0e1042}")

  virtual voresult GetService(const voCID& cid, const voIID& iid, void** result) = 0;
  virtual voresult GetServiceByContractID(const char* contractID, const voIID& iid,
                                          void** result) = 0;
  // Makes `service` the instance of class `cid` (replacing any earlier one).
  virtual voresult RegisterService(const voCID& cid, voISupports* service) = 0;
  virtual voresult UnregisterService(const voCID& cid) = 0;
};

#endif
