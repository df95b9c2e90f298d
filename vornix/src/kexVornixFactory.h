// The module's factory and its start-up: the host creates the ZureVizu and
// the shell through it.
#ifndef VORNIX_KEXVORNIXFACTORY_H
#define VORNIX_KEXVORNIXFACTORY_H

#include "host/prtypes.h"
#include "host/voID.h"
#include "host/voIFactory.h"
#include "host/voSupportsImpl.h"

class VornixFactory final : public voSupportsImpl<VornixFactory, voIFactory> {
 public:
  VornixFactory(const voCID& cid, const char* className, const char* contractID);
  ~VornixFactory() override;
  voresult CreateInstance(voISupports* outer, const voIID& iid, void** result) override;
  voresult LockFactory(bool lock) override;

  // Factories alive and locks held, module-wide.
  static PRInt32 InstanceCount();
  static PRInt32 LockCount();

 private:
  voCID mClassID;
  const char* mClassName;
  const char* mContractID;
};

// Start-up from the environment. `lineTerminal`: initialises the line
// terminal and sets its trace level from VIVAR_DEBUG, and the log of what is
// written from VIVAR_LOG (set and not empty). `component`: the component's
// trace level from VRNX_DEBUG. Unset gives level 8; one character, 98;
// anything else, 8 with the value as the functions to trace.
void kexVornixSetUpTracing(bool lineTerminal, bool component);

// The module's entry points (voModule.h).
class voIServiceManager;
extern "C" voresult VOGetFactory(voIServiceManager* serviceManager, const voCID& cid,
                                 const char* className, const char* contractID,
                                 voIFactory** result);
extern "C" voresult VORegisterSelf(voISupports* componentManager, const char* location);
extern "C" voresult VOUnregisterSelf(voISupports* componentManager, const char* location);

#endif
