/*
 * Owns the single component manager of the process, creating it on demand and taking it down
 * again. The two getters start the host if needed and return the same object with a reference the
 * caller must release.
 */
#include "host/voHost.h"

#include "voBuiltins.h"
#include "voComponentManager.h"

namespace {

voComponentManager* gManager = nullptr;

}  // namespace

voresult VO_InitHost() {
  if (gManager) return VO_ERROR_ALREADY_INITIALIZED;
  gManager = new voComponentManager();
  // The host's own reference. gManager is already set, so a getter called during registration
  // finds this manager and does not start another.
  gManager->AddRef();
  voresult rv = VO_RegisterBuiltins(gManager);
  if (VO_FAILED(rv)) {
    VO_ShutdownHost();
    return rv;
  }
  return VO_OK;
}

voresult VO_ShutdownHost() {
  if (!gManager) return VO_ERROR_NOT_INITIALIZED;
  voComponentManager* m = gManager;
  VO_ShutdownBuiltins();
  m->Shutdown();
  // Cleared only now, so destructors that ask for the manager during shutdown do not start a new
  // host.
  gManager = nullptr;
  m->Release();
  return VO_OK;
}

bool VO_HostRunning() {
  return gManager != nullptr;
}

voresult VO_GetComponentManager(voIComponentManager** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  if (!gManager) {
    voresult rv = VO_InitHost();
    if (VO_FAILED(rv)) return rv;
  }
  *result = gManager;
  gManager->AddRef();
  return VO_OK;
}

voresult VO_GetServiceManager(voIServiceManager** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  if (!gManager) {
    voresult rv = VO_InitHost();
    if (VO_FAILED(rv)) return rv;
  }
  *result = gManager;
  gManager->AddRef();
  return VO_OK;
}
