/*
 * Turns CLOCK_MONOTONIC into a 32-bit microsecond count, which setting the wall clock does not
 * disturb.
 */
#include "host/prinrval.h"

#include <time.h>

extern "C" PRIntervalTime PR_IntervalNow(void) {
  struct timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  uint64_t usec =
      static_cast<uint64_t>(ts.tv_sec) * 1000000u + static_cast<uint64_t>(ts.tv_nsec) / 1000u;
  // Unsigned subtraction of two readings survives one wrap, which comes after about 71 minutes.
  return static_cast<PRIntervalTime>(usec);  // wraps, by design
}

extern "C" PRUint32 PR_TicksPerSecond(void) {
  return 1000000u;
}

extern "C" PRUint32 PR_IntervalToMilliseconds(PRIntervalTime ticks) {
  return ticks / 1000u;
}
