/*
 * Keeps the registry that turns class ids and contract ids into factories, instances and shared
 * services. A lookup by contract id first becomes a class id through contracts_; the class id then
 * finds an Entry, whose factory is either given at registration or fetched from a module on first
 * use. CreateInstance makes a new object through that factory on each call, while GetService keeps
 * the first object in services_ and hands it out again. Registration has to come before lookup,
 * and Shutdown empties the registry in stages.
 */
#include "voComponentManager.h"

#include <dlfcn.h>

#include <cstdio>
#include <vector>

// Parsed once, on the first call, and kept in a function-local static. GetService compares against
// it to recognise a request for the manager itself.
const voCID& voComponentManager::CID() {
  static const voCID kCID = VO_ParseID("{3c2b19a0-8e5d-4f7b-a1c2-0d9e4b6f7a12}");
  return kCID;
}

// Common end of both register calls. A class id that is already known is refused unless replace is
// set. Replacing changes the registration only: a service already held for the class in services_
// stays there.
voresult voComponentManager::AddEntry(const voCID& cid, Entry entry, bool replace) {
  auto it = entries_.find(cid);
  if (it != entries_.end()) {
    if (!replace) return VO_ERROR_FAILURE;
    if (!it->second.contractID.empty()) {
      auto c = contracts_.find(it->second.contractID);
      // The contract may since have been taken over by another class. If A and then B register the
      // same contract, it maps to B, and removing A must leave that mapping alone, hence the
      // comparison with cid.
      if (c != contracts_.end() && c->second == cid) contracts_.erase(c);
    }
    entries_.erase(it);
  }
  // Has to run before the next line, which moves entry and its contractID away. Assignment through
  // [] lets the latest registration win the contract. An empty contract id is not indexed, so such
  // a class can be reached by class id only.
  if (!entry.contractID.empty()) contracts_[entry.contractID] = cid;
  entries_.emplace(cid, std::move(entry));
  return VO_OK;
}

voresult voComponentManager::RegisterComponent(const voCID& cid, const char* className,
                                               const char* contractID, const char* location,
                                               bool replace, bool persist) {
  // Without a factory the location is the one way to reach the class, so an empty one is refused
  // here and not at first use.
  if (!location || !*location) return VO_ERROR_INVALID_ARG;
  Entry e;
  e.className = className ? className : "";
  e.contractID = contractID ? contractID : "";
  e.location = location;
  e.persist = persist;
  return AddEntry(cid, std::move(e), replace);
}

voresult voComponentManager::RegisterFactory(const voCID& cid, const char* className,
                                             const char* contractID, voIFactory* factory,
                                             bool replace) {
  // The entry made here has no location, so GetClassObject relies on the factory being set and
  // never tries to load a module for it.
  if (!factory) return VO_ERROR_NULL_POINTER;
  Entry e;
  e.className = className ? className : "";
  e.contractID = contractID ? contractID : "";
  e.factory = factory;
  return AddEntry(cid, std::move(e), replace);
}

voresult voComponentManager::UnregisterComponent(const voCID& cid, const char* location) {
  auto it = entries_.find(cid);
  if (it == entries_.end()) return VO_ERROR_FACTORY_NOT_REGISTERED;
  // A null location matches any registration. Otherwise the text must be identical, so one module
  // cannot remove a class that was registered from another.
  if (location && it->second.location != location) return VO_ERROR_FACTORY_NOT_REGISTERED;
  if (!it->second.contractID.empty()) {
    auto c = contracts_.find(it->second.contractID);
    if (c != contracts_.end() && c->second == cid) contracts_.erase(c);
  }
  entries_.erase(it);
  // Drops the manager's reference to the shared instance too, so that GetService cannot go on
  // serving a class that is no longer registered.
  services_.erase(cid);
  return VO_OK;
}

voresult voComponentManager::IsRegistered(const voCID& cid, bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = entries_.count(cid) != 0;
  return VO_OK;
}

voresult voComponentManager::ContractIDToClassID(const char* contractID, voCID* result) {
  if (!contractID || !result) return VO_ERROR_NULL_POINTER;
  auto it = contracts_.find(contractID);
  if (it == contracts_.end()) return VO_ERROR_FACTORY_NOT_REGISTERED;
  *result = it->second;
  return VO_OK;
}

// Handles are cached under the exact location text. A failed load is not recorded, so the next
// request tries again.
void* voComponentManager::LoadModule(const std::string& location) {
  auto it = modules_.find(location);
  if (it != modules_.end()) return it->second;
  // RTLD_NOW makes unresolved symbols fail here and not in the middle of a later call. RTLD_LOCAL
  // keeps a module's symbols out of the global scope, so several modules can export the same entry
  // point names; dlsym finds each one through its handle.
  void* handle = dlopen(location.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    std::fprintf(stderr, "voComponentManager: cannot load module %s: %s\n", location.c_str(),
                 dlerror());
    return nullptr;
  }
  modules_[location] = handle;
  return handle;
}

voresult voComponentManager::GetClassObject(const voCID& cid, const voIID& iid, void** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  auto it = entries_.find(cid);
  if (it == entries_.end()) return VO_ERROR_FACTORY_NOT_REGISTERED;
  Entry& e = it->second;
  // First use of a class registered by location: the module is loaded and asked for its factory.
  // Later calls skip this block because the factory is kept in the entry.
  if (!e.factory) {
    void* handle = LoadModule(e.location);
    if (!handle) return VO_ERROR_MODULE_LOAD;
    auto getFactory = reinterpret_cast<voGetFactoryFunc>(dlsym(handle, VO_GET_FACTORY_SYMBOL));
    if (!getFactory) return VO_ERROR_FACTORY_NOT_REGISTERED;
    voCOMPtr<voIFactory> factory;
    voresult rv =
        getFactory(this, cid, e.className.c_str(), e.contractID.c_str(), factory.OutParam());
    if (VO_FAILED(rv)) return rv;
    // A module may report success and still hand back nothing; storing that null would crash the
    // call at the end.
    if (!factory) return VO_ERROR_FACTORY_NOT_REGISTERED;
    // The call may have changed the registry; look the entry up again.
    it = entries_.find(cid);
    if (it == entries_.end()) return VO_ERROR_FACTORY_NOT_REGISTERED;
    it->second.factory = factory;
  }
  return it->second.factory->QueryInterface(iid, result);
}

voresult voComponentManager::CreateInstance(const voCID& cid, voISupports* outer, const voIID& iid,
                                            void** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  voCOMPtr<voIFactory> factory;
  // The factory is held by a smart pointer for the length of the call, so it outlives a change to
  // the registry made while the object is being created.
  voresult rv = GetClassObject(cid, voIFactory::GetIID(), factory.OutVoid());
  if (VO_FAILED(rv)) return rv;
  return factory->CreateInstance(outer, iid, result);
}

voresult voComponentManager::CreateInstanceByContractID(const char* contractID, voISupports* outer,
                                                        const voIID& iid, void** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  voCID cid;
  voresult rv = ContractIDToClassID(contractID, &cid);
  if (VO_FAILED(rv)) return rv;
  return CreateInstance(cid, outer, iid, result);
}

voresult voComponentManager::AutoRegisterComponent(const char* location) {
  if (!location) return VO_ERROR_NULL_POINTER;
  void* handle = LoadModule(location);
  if (!handle) return VO_ERROR_MODULE_LOAD;
  // The module does its own registering through the manager passed to it, and its result is
  // returned unchanged. A module without this entry point counts as a failure.
  auto reg = reinterpret_cast<voRegisterSelfFunc>(dlsym(handle, VO_REGISTER_SELF_SYMBOL));
  if (!reg) return VO_ERROR_FAILURE;
  return reg(static_cast<voIComponentManager*>(this), location);
}

voresult voComponentManager::AutoUnregisterComponent(const char* location) {
  if (!location) return VO_ERROR_NULL_POINTER;
  // The module's own code does the unregistering, so it is loaded here if it was not already.
  void* handle = LoadModule(location);
  if (!handle) return VO_ERROR_MODULE_LOAD;
  auto unreg = reinterpret_cast<voUnregisterSelfFunc>(dlsym(handle, VO_UNREGISTER_SELF_SYMBOL));
  if (!unreg) return VO_ERROR_FAILURE;
  return unreg(static_cast<voIComponentManager*>(this), location);
}

voresult voComponentManager::GetService(const voCID& cid, const voIID& iid, void** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  // The manager answers for itself and is not looked up in services_, so it needs neither a
  // factory nor a reference to itself.
  if (cid == CID()) return QueryInterface(iid, result);
  auto it = services_.find(cid);
  if (it == services_.end()) {
    voCOMPtr<voISupports> service;
    voresult rv = CreateInstance(cid, nullptr, voISupports::GetIID(), service.OutVoid());
    // Nothing is stored on failure, so a later request tries to create the service again.
    if (VO_FAILED(rv)) return rv;
    // Creating it may have registered it already (a service that registers
    // itself); keep the first.
    it = services_.emplace(cid, service).first;
  }
  return it->second->QueryInterface(iid, result);
}

voresult voComponentManager::GetServiceByContractID(const char* contractID, const voIID& iid,
                                                    void** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  // A null contract id skips this test, since std::string cannot be built from null, and is then
  // turned down by ContractIDToClassID.
  if (contractID && std::string(contractID) == VO_COMPONENTMANAGER_CONTRACTID)
    return QueryInterface(iid, result);
  voCID cid;
  voresult rv = ContractIDToClassID(contractID, &cid);
  if (VO_FAILED(rv)) return rv;
  return GetService(cid, iid, result);
}

voresult voComponentManager::RegisterService(const voCID& cid, voISupports* service) {
  if (!service) return VO_ERROR_NULL_POINTER;
  // Replaces any service held under this id, and needs no entry for the class: GetService looks in
  // services_ before it tries to create anything.
  services_[cid] = service;
  return VO_OK;
}

voresult voComponentManager::UnregisterService(const voCID& cid) {
  return services_.erase(cid) ? VO_OK : VO_ERROR_FACTORY_NOT_REGISTERED;
}

void voComponentManager::Shutdown() {
  // Release in stages: a service's destructor may still ask for others.
  std::map<voCID, voCOMPtr<voISupports>> services;
  // Swapping first means a destructor that calls back in meets an empty but valid services_, not a
  // map in the middle of being cleared. Factories are still registered at this stage and go next.
  // modules_ is left alone: the libraries stay loaded, so objects still referenced elsewhere keep
  // their code.
  services.swap(services_);
  services.clear();
  std::map<voCID, Entry> entries;
  entries.swap(entries_);
  entries.clear();
  contracts_.clear();
}
