// The host's component and service manager.
#ifndef HOST_SRC_VOCOMPONENTMANAGER_H
#define HOST_SRC_VOCOMPONENTMANAGER_H

#include <map>
#include <string>

#include "host/voIComponentManager.h"
#include "host/voIServiceManager.h"
#include "host/voModule.h"
#include "host/voSupportsImpl.h"

// One object implements both the component and the service manager interface, so both views share
// the same registrations. The maps are tied together by class id, and no lock guards them.
class voComponentManager final
    : public voSupportsImpl<voComponentManager, voIComponentManager, voIServiceManager> {
 public:
  static const voCID& CID();

  voresult GetClassObject(const voCID& cid, const voIID& iid, void** result) override;
  voresult CreateInstance(const voCID& cid, voISupports* outer, const voIID& iid,
                          void** result) override;
  voresult CreateInstanceByContractID(const char* contractID, voISupports* outer, const voIID& iid,
                                      void** result) override;
  voresult ContractIDToClassID(const char* contractID, voCID* result) override;
  voresult RegisterComponent(const voCID& cid, const char* className, const char* contractID,
                             const char* location, bool replace, bool persist) override;
  voresult RegisterFactory(const voCID& cid, const char* className, const char* contractID,
                           voIFactory* factory, bool replace) override;
  voresult UnregisterComponent(const voCID& cid, const char* location) override;
  voresult IsRegistered(const voCID& cid, bool* result) override;
  voresult AutoRegisterComponent(const char* location) override;
  voresult AutoUnregisterComponent(const char* location) override;

  voresult GetService(const voCID& cid, const voIID& iid, void** result) override;
  voresult GetServiceByContractID(const char* contractID, const voIID& iid, void** result) override;
  voresult RegisterService(const voCID& cid, voISupports* service) override;
  voresult UnregisterService(const voCID& cid) override;

  // Drops services, factories and registrations (host shutdown).
  void Shutdown();

 private:
  // What is known about one class. It is reached either through location or through a factory
  // handed in directly.
  struct Entry {
    std::string className;
    std::string contractID;
    std::string location;  // empty for in-process factories
    bool persist = false;
    // Null for a class registered by location until GetClassObject first asks the module for it,
    // then kept.
    voCOMPtr<voIFactory> factory;
  };

  // Takes the entry by value so that callers can move it in. Keeps contracts_ in step with
  // entries_.
  voresult AddEntry(const voCID& cid, Entry entry, bool replace);
  // dlopen's the module (once) and returns its handle, or null.
  void* LoadModule(const std::string& location);

  std::map<voCID, Entry> entries_;
  // Contract id to the class that registered it last. An older entry may still carry the same
  // contract text, so check the class id before erasing.
  std::map<std::string, voCID> contracts_;
  // One shared instance for each class id, kept alive by this reference until it is unregistered
  // or Shutdown runs.
  std::map<voCID, voCOMPtr<voISupports>> services_;
  // dlopen handles by location text.
  std::map<std::string, void*> modules_;
};

#endif
