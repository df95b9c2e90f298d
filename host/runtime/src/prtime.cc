/*
 * Converts between microseconds since 1970 and calendar fields using day-count arithmetic,
 * consulting the C library only for the current time and the local zone. Exploding breaks the time
 * down as UTC, asks the zone callback for offsets, then breaks down the shifted time; imploding
 * sums the fields and subtracts the offsets. The local zone callback itself implodes the UTC
 * fields to get the time it looks up.
 */
#include "host/prtime.h"

#include <sys/time.h>
#include <time.h>

namespace {

constexpr PRInt64 kUsecPerSec = 1000000;

// Days from 1970-01-01 to the given civil date (proleptic Gregorian).
PRInt64 DaysFromCivil(PRInt64 y, unsigned m, unsigned d) {
  // Years run from March here, so the leap day falls last; January and February count towards the
  // year before.
  y -= m <= 2;
  const PRInt64 era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080, so 584388 + 135080 - 719468
  // = 0.
  return era * 146097 + static_cast<PRInt64>(doe) - 719468;
}

// Inverse of DaysFromCivil, using the same March-based years and 400-year eras of 146097 days.
void CivilFromDays(PRInt64 z, PRInt64* y, unsigned* m, unsigned* d) {
  z += 719468;
  const PRInt64 era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  // Removes the era's leap days before dividing by 365; its last day, 146096, becomes 145999 and
  // gives year 399.
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  *d = doy - (153 * mp + 2) / 5 + 1;
  *m = mp < 10 ? mp + 3 : mp - 9;
  *y = static_cast<PRInt64>(yoe) + era * 400 + (*m <= 2);
}

// Rounds down where C++ division truncates towards zero, so times before 1970 keep non-negative
// remainders: -1 microsecond gives second -1 and tm_usec 999999.
PRInt64 FloorDiv(PRInt64 a, PRInt64 b) {
  PRInt64 q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Breaks down a UTC time without applying any zone offset.
void ExplodeUTC(PRTime time, PRExplodedTime* e) {
  PRInt64 secs = FloorDiv(time, kUsecPerSec);
  e->tm_usec = static_cast<PRInt32>(time - secs * kUsecPerSec);
  PRInt64 days = FloorDiv(secs, 86400);
  PRInt64 rem = secs - days * 86400;
  e->tm_hour = static_cast<PRInt32>(rem / 3600);
  e->tm_min = static_cast<PRInt32>(rem % 3600 / 60);
  e->tm_sec = static_cast<PRInt32>(rem % 60);
  PRInt64 y;
  unsigned m, d;
  CivilFromDays(days, &y, &m, &d);
  e->tm_year = static_cast<PRInt32>(y);
  e->tm_month = static_cast<PRInt32>(m - 1);
  e->tm_mday = static_cast<PRInt32>(d);
  PRInt64 wd = (days + 4) % 7;  // 1970-01-01 was a Thursday
  // The remainder is negative for early dates: day -5 gives -1, which becomes 6, Saturday.
  e->tm_wday = static_cast<PRInt32>(wd < 0 ? wd + 7 : wd);
  e->tm_yday = static_cast<PRInt32>(days - DaysFromCivil(y, 1, 1));
  e->tm_params.tp_gmt_offset = 0;
  e->tm_params.tp_dst_offset = 0;
}

}  // namespace

extern "C" PRTime PR_Now(void) {
  struct timeval tv;
  gettimeofday(&tv, nullptr);
  return static_cast<PRTime>(tv.tv_sec) * kUsecPerSec + tv.tv_usec;
}

extern "C" PRTimeParameters PR_GMTParameters(const PRExplodedTime*) {
  PRTimeParameters p = {0, 0};
  return p;
}

extern "C" PRTimeParameters PR_LocalTimeParameters(const PRExplodedTime* gmt) {
  PRTimeParameters p = {0, 0};
  if (!gmt) return p;
  PRExplodedTime copy = *gmt;
  // With zero offsets, PR_ImplodeTime reads the fields as UTC.
  copy.tm_params.tp_gmt_offset = 0;
  copy.tm_params.tp_dst_offset = 0;
  time_t secs = static_cast<time_t>(FloorDiv(PR_ImplodeTime(&copy), kUsecPerSec));
  struct tm local;
  if (!localtime_r(&secs, &local)) return p;
  // tm_gmtoff includes daylight saving; split it as the record asks.
  long dst = local.tm_isdst > 0 ? 3600 : 0;
  // In summer at two hours ahead of UTC, 7200 splits into 3600 and 3600.
  p.tp_gmt_offset = static_cast<PRInt32>(local.tm_gmtoff - dst);
  p.tp_dst_offset = static_cast<PRInt32>(dst);
  return p;
}

extern "C" void PR_ExplodeTime(PRTime time, PRTimeParamFn params, PRExplodedTime* exploded) {
  if (!exploded) return;
  // This first pass gives the callback the UTC fields it needs to choose offsets.
  ExplodeUTC(time, exploded);
  if (!params) return;
  PRTimeParameters tp = params(exploded);
  PRInt64 shift = static_cast<PRInt64>(tp.tp_gmt_offset) + tp.tp_dst_offset;
  if (shift != 0) ExplodeUTC(time + shift * kUsecPerSec, exploded);
  // Stored last because ExplodeUTC zeroes tm_params.
  exploded->tm_params = tp;
}

extern "C" PRTime PR_ImplodeTime(const PRExplodedTime* e) {
  if (!e) return 0;
  // Normalise the month so that out-of-range months roll into the year.
  PRInt64 month = e->tm_month;
  // Month -1 of 2026 floors to -1 year, giving month 11 of 2025.
  PRInt64 year = e->tm_year + FloorDiv(month, 12);
  month -= FloorDiv(month, 12) * 12;
  // Counting from the month's first day lets tm_mday overflow: January 32 becomes February 1.
  PRInt64 days = DaysFromCivil(year, static_cast<unsigned>(month + 1), 1) + (e->tm_mday - 1);
  PRInt64 secs = days * 86400 + static_cast<PRInt64>(e->tm_hour) * 3600 +
                 static_cast<PRInt64>(e->tm_min) * 60 + e->tm_sec - e->tm_params.tp_gmt_offset -
                 e->tm_params.tp_dst_offset;
  return secs * kUsecPerSec + e->tm_usec;
}
