// The entry points of a component module (a shared object that the component
// manager loads with dlopen). A module defines, with C linkage:
//
//   voresult VOGetFactory(voIServiceManager* serviceManager, const voCID& cid,
//                         const char* className, const char* contractID,
//                         voIFactory** result);
//   voresult VORegisterSelf(voISupports* componentManager, const char* location);
//   voresult VOUnregisterSelf(voISupports* componentManager, const char* location);
#ifndef HOST_VOMODULE_H
#define HOST_VOMODULE_H

#include "host/voIComponentManager.h"
#include "host/voIServiceManager.h"

#define VO_GET_FACTORY_SYMBOL "VOGetFactory"
#define VO_REGISTER_SELF_SYMBOL "VORegisterSelf"
#define VO_UNREGISTER_SELF_SYMBOL "VOUnregisterSelf"

typedef voresult (*voGetFactoryFunc)(voIServiceManager* serviceManager, const voCID& cid,
                                     const char* className, const char* contractID,
                                     voIFactory** result);
typedef voresult (*voRegisterSelfFunc)(voISupports* componentManager, const char* location);
typedef voresult (*voUnregisterSelfFunc)(voISupports* componentManager, const char* location);

#endif
