// The classes and services the host registers for itself at start-up.
#ifndef HOST_SRC_VOBUILTINS_H
#define HOST_SRC_VOBUILTINS_H

#include "host/voIComponentManager.h"

voresult VO_RegisterBuiltins(voIComponentManager* manager);
// Drops host-wide state that is not a registered service (the default
// script engine, chrome packages).
void VO_ShutdownBuiltins();

#endif
