/*
 * Keeps the process-wide default metrics, which are handed out and replaced as whole copies.
 */
#include "host/voPresMetrics.h"

namespace {

voPresMetrics& Defaults() {
  static voPresMetrics metrics;
  return metrics;
}

}  // namespace

voPresMetrics VO_GetDefaultPresMetrics() {
  return Defaults();
}

void VO_SetDefaultPresMetrics(const voPresMetrics& metrics) {
  Defaults() = metrics;
}
