// Wall-clock time: microseconds since 1970-01-01 00:00:00 UTC, and its
// broken-down form.
#ifndef HOST_PRTIME_H
#define HOST_PRTIME_H

#include "host/prtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef PRInt64 PRTime;

#define PR_USEC_PER_SEC 1000000L
#define PR_USEC_PER_MSEC 1000L

// Offsets from UTC, in seconds, that apply at a given time.
typedef struct PRTimeParameters {
  PRInt32 tp_gmt_offset; /* standard time's offset from UTC */
  PRInt32 tp_dst_offset; /* daylight saving's additional offset */
} PRTimeParameters;

typedef struct PRExplodedTime {
  PRInt32 tm_usec;  /* 0..999999 */
  PRInt32 tm_sec;   /* 0..59 (60 for a leap second) */
  PRInt32 tm_min;   /* 0..59 */
  PRInt32 tm_hour;  /* 0..23 */
  PRInt32 tm_mday;  /* 1..31 */
  PRInt32 tm_month; /* 0..11 */
  PRInt32 tm_year;  /* the full year, e.g. 2026 */
  PRInt32 tm_wday;  /* 0..6, Sunday is 0 */
  PRInt32 tm_yday;  /* 0..365 */
  PRTimeParameters tm_params;
} PRExplodedTime;

typedef PRTimeParameters (*PRTimeParamFn)(const PRExplodedTime* gmt);

// Current time.
PRTime PR_Now(void);

// Breaks `time` down in the zone that `params` describes (PR_GMTParameters
// or PR_LocalTimeParameters). A null params means UTC.
void PR_ExplodeTime(PRTime time, PRTimeParamFn params, PRExplodedTime* exploded);

// The inverse of PR_ExplodeTime: the instant the exploded fields name,
// honouring its tm_params.
PRTime PR_ImplodeTime(const PRExplodedTime* exploded);

PRTimeParameters PR_GMTParameters(const PRExplodedTime* gmt);
// Offsets of the process's local time zone at the given UTC time.
PRTimeParameters PR_LocalTimeParameters(const PRExplodedTime* gmt);

#ifdef __cplusplus
}
#endif

#endif
