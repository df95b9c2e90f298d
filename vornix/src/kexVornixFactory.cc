/*
 * Connects the module to the host's component system. The host registers the two class ids through
 * VORegisterSelf, asks VOGetFactory for a factory bound to one of them, and calls CreateInstance
 * on it for the objects themselves. Tracing and scripting are set up on the way through
 * VOGetFactory, before a factory is handed out. File-level flags remember what is already
 * initialised, and two counters track factories and locks for the whole module.
 */
#include "kexVornixFactory.h"

#include <stdio.h>

#include <new>

#include "host/pratom.h"
#include "host/prenv.h"
#include "host/voModule.h"
#include "kexZureVizu.h"
#include "tlog/tlog.h"
#include "vivar/vivar.h"
#include "vornix/kexIVornixShell.h"

namespace {

PRInt32 gInstanceCnt = 0;
PRInt32 gLockCnt = 0;
// Two flags, because the line terminal is needed by both classes but the component's tracing only
// by the shell.
bool vivarInitialized = false;
bool vornixInitialized = false;

// The id is parsed on the first call and kept, so it does not depend on the order in which static
// objects are initialised.
const voCID& ZureVizuCID() {
  static const voCID kZureVizuCID = VO_ParseID(KEX_ZUREVIZU_CID);
  return kZureVizuCID;
}
const voCID& VornixShellCID() {
  static const voCID kVornixShellCID = VO_ParseID(KEX_VORNIXSHELL_CID);
  return kVornixShellCID;
}

const char kZureVizuName[] = "ZureVizu Component";
const char kVornixShellName[] = "Vornix Shell Component";

}  // namespace

// The class id is copied, but of the two names only the pointers are kept, so the strings must
// outlive the factory.
VornixFactory::VornixFactory(const voCID& cid, const char* className, const char* contractID)
    : mClassID(cid), mClassName(className), mContractID(contractID) {
  PR_AtomicIncrement(&gInstanceCnt);
}

VornixFactory::~VornixFactory() {
  PR_AtomicDecrement(&gInstanceCnt);
}

PRInt32 VornixFactory::InstanceCount() {
  return gInstanceCnt;
}
PRInt32 VornixFactory::LockCount() {
  return gLockCnt;
}

// `made` keeps the new object alive until QueryInterface has given the caller a reference of its
// own. If the object lacks the wanted interface, dropping `made` releases it again. A class id
// other than the two known ones is refused here, not in VOGetFactory.
voresult VornixFactory::CreateInstance(voISupports* outer, const voIID& iid, void** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (outer) return VO_ERROR_NO_AGGREGATION;
  voCOMPtr<voISupports> made;
  voresult rv;
  if (mClassID == VornixShellCID()) {
    voCOMPtr<kexIVornixShell> shell;
    rv = VO_NewVornixShell(shell.OutParam());
    made = shell;
  } else if (mClassID == ZureVizuCID()) {
    voCOMPtr<kexIZureVizu> zureVizu;
    rv = VO_NewZureVizu(zureVizu.OutParam());
    made = zureVizu;
  } else {
    return VO_ERROR_NO_INTERFACE;
  }
  if (VO_FAILED(rv)) return rv;
  if (!made) return VO_ERROR_OUT_OF_MEMORY;
  return made->QueryInterface(iid, result);
}

voresult VornixFactory::LockFactory(bool lock) {
  if (lock)
    PR_AtomicIncrement(&gLockCnt);
  else
    PR_AtomicDecrement(&gLockCnt);
  return VO_OK;
}

void kexVornixSetUpTracing(bool lineTerminal, bool component) {
  int level = 0;
  const char* selection = nullptr;
  if (lineTerminal) {
    tlog_level_from_env(PR_GetEnv("VIVAR_DEBUG"), &level, &selection);
    // The level for module 1 is set only once the line terminal has initialised successfully; the
    // log switch is set in either case.
    if (vivar_init(0) == 0) tlog_set_level(1, level, selection);
    const char* log = PR_GetEnv("VIVAR_LOG");
    kexZureVizu::mLoggingEnabled = log && *log;
  }
  if (component) {
    tlog_level_from_env(PR_GetEnv("VRNX_DEBUG"), &level, &selection);
    tlog_set_level(2, level, selection);
  }
}

extern "C" voresult VOGetFactory(
    voIServiceManager*, const voCID& cid, const char* className, const char* contractID,
    voIFactory** result) {
  bool shell = cid == VornixShellCID();
  // A first request for ZureVizu sets up the line terminal alone; a later one for the shell comes
  // in once more and adds only the component's tracing. A first request for the shell does both at
  // once.
  if (!vivarInitialized || (shell && !vornixInitialized)) {
    kexVornixSetUpTracing(!vivarInitialized, shell && !vornixInitialized);
    vivarInitialized = true;
    if (shell) vornixInitialized = true;
    // The page scripts reach both public interfaces once the module is in.
    VO_RegisterZureVizuScripting();
    VO_RegisterVornixShellScripting();
  }
  if (!result) return VO_ERROR_NULL_POINTER;
  VornixFactory* factory = new (std::nothrow) VornixFactory(cid, className, contractID);
  if (!factory) return VO_ERROR_OUT_OF_MEMORY;
  // This is the reference that the caller receives and must release.
  factory->AddRef();
  *result = factory;
  return VO_OK;
}

// ZureVizu goes first, and if it cannot be registered the shell is not attempted.
extern "C" voresult VORegisterSelf(
    voISupports* componentManager, const char* location) {
  voCOMPtr<voIComponentManager> cm = VO_Query<voIComponentManager>(componentManager);
  if (!cm) return VO_ERROR_NO_INTERFACE;
  printf("Registering zurevizu interface\n");
  voresult rv = cm->RegisterComponent(ZureVizuCID(), kZureVizuName, KEX_ZUREVIZU_CONTRACTID,
                                      location, true, true);
  if (VO_FAILED(rv)) return rv;
  printf("Registering vornix shell interface\n");
  return cm->RegisterComponent(VornixShellCID(), kVornixShellName, KEX_VORNIXSHELL_CONTRACTID,
                               location, true, true);
}

// Stops at the first failure, so the shell stays registered when removing ZureVizu fails.
extern "C" voresult VOUnregisterSelf(
    voISupports* componentManager, const char* location) {
  voCOMPtr<voIComponentManager> cm = VO_Query<voIComponentManager>(componentManager);
  if (!cm) return VO_ERROR_NO_INTERFACE;
  voresult rv = cm->UnregisterComponent(ZureVizuCID(), location);
  if (VO_FAILED(rv)) return rv;
  return cm->UnregisterComponent(VornixShellCID(), location);
}
