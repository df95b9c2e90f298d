// Registration and creation of components by class ID or contract ID.
#ifndef HOST_VOICOMPONENTMANAGER_H
#define HOST_VOICOMPONENTMANAGER_H

#include "host/voIFactory.h"

#define VO_COMPONENTMANAGER_CONTRACTID "@orva-host.org/component-manager;1"

class voIComponentManager : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a09-3b1d-4c2e-9f4a-6d8b2c0e1009}")

  // The factory of a class: an in-process one, or the one that the class's
  // module gives through VOGetFactory (the module is loaded on first use).
  virtual voresult GetClassObject(const voCID& cid, const voIID& iid, void** result) = 0;
  virtual voresult CreateInstance(const voCID& cid, voISupports* outer, const voIID& iid,
                                  void** result) = 0;
  virtual voresult CreateInstanceByContractID(const char* contractID, voISupports* outer,
                                              const voIID& iid, void** result) = 0;
  virtual voresult ContractIDToClassID(const char* contractID, voCID* result) = 0;

  // Registers a class implemented by the module at `location` (a shared
  // object). Without `replace`, an existing registration of the class ID
  // gives VO_ERROR_FAILURE. `persist` is recorded for registries that outlive
  // the process.
  virtual voresult RegisterComponent(const voCID& cid, const char* className,
                                     const char* contractID, const char* location, bool replace,
                                     bool persist) = 0;
  // Registers an in-process factory.
  virtual voresult RegisterFactory(const voCID& cid, const char* className, const char* contractID,
                                   voIFactory* factory, bool replace) = 0;
  // Removes the class registered from `location` (null matches any location).
  virtual voresult UnregisterComponent(const voCID& cid, const char* location) = 0;
  virtual voresult IsRegistered(const voCID& cid, bool* result) = 0;

  // Loads the module at `location` and calls its VORegisterSelf /
  // VOUnregisterSelf.
  virtual voresult AutoRegisterComponent(const char* location) = 0;
  virtual voresult AutoUnregisterComponent(const char* location) = 0;
};

#endif
