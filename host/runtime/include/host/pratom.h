// Atomic counters.
#ifndef HOST_PRATOM_H
#define HOST_PRATOM_H

#include "host/prtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// Each returns the counter's new value.
PRInt32 PR_AtomicIncrement(PRInt32* value);
PRInt32 PR_AtomicDecrement(PRInt32* value);
PRInt32 PR_AtomicAdd(PRInt32* value, PRInt32 delta);
// Stores newValue and returns the previous value.
PRInt32 PR_AtomicSet(PRInt32* value, PRInt32 newValue);

#ifdef __cplusplus
}
#endif

#endif
