// Interval timer: a free-running 32-bit tick count for measuring durations.
#ifndef HOST_PRINRVAL_H
#define HOST_PRINRVAL_H

#include "host/prtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef PRUint32 PRIntervalTime;

// Ticks of a monotonic clock; wraps around.
PRIntervalTime PR_IntervalNow(void);
// Ticks per second of PR_IntervalNow (1000000: one tick is a microsecond).
PRUint32 PR_TicksPerSecond(void);
PRUint32 PR_IntervalToMilliseconds(PRIntervalTime ticks);

#ifdef __cplusplus
}
#endif

#endif
