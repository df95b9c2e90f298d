/*
 * Logs a failed assertion as a critical message and normally returns, so the caller has to stop by
 * itself.
 */
#include "private-util.h"

namespace Orva {
namespace Gdk {
namespace Private {

void log_assertion_failed(const char* unit, int line, const char* function, const char* expr) {
  g_log(log_domain, G_LOG_LEVEL_CRITICAL, "file %s: line %d (%s): assertion `%s' failed", unit,
        line, function, expr);
}

}  // namespace Private
}  // namespace Gdk
}  // namespace Orva
