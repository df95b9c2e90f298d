/*
 * Supplies zero and the 64-bit limits as plain function calls.
 */
#include "host/prlong.h"

#include <cstdint>

extern "C" PRInt64 LL_Zero(void) {
  return 0;
}
extern "C" PRInt64 LL_MaxInt(void) {
  return INT64_MAX;
}
extern "C" PRInt64 LL_MinInt(void) {
  return INT64_MIN;
}
