/*
 * Turns failed checks into GLib log messages. A failed assertion is logged as critical and
 * normally returns, so the caller must leave its own function afterwards. Failed invariants and
 * unreachable code are logged at error level and end the process.
 */
#include <orva/base/private-util.h>

#include <cstdlib>

namespace Orva {
namespace Private {

void log_assertion_failed(const char* domain, const char* file, int line, const char* function,
                          const char* expr) {
  g_log(domain, G_LOG_LEVEL_CRITICAL, "file %s: line %d (%s): assertion `%s' failed", file, line,
        function, expr);
}

void log_invariant_failed(const char* domain, const char* file, int line, const char* function,
                          const char* expr) {
  g_log(domain, G_LOG_LEVEL_ERROR, "file %s: line %d (%s): assertion failed: (%s)", file, line,
        function, expr);
  std::abort();  // not reached: GLib aborts on error-level messages
}

void log_not_reached(const char* domain, const char* file, int line, const char* function) {
  g_log(domain, G_LOG_LEVEL_ERROR, "file %s: line %d (%s): should not be reached", file, line,
        function);
  std::abort();
}

}  // namespace Private
}  // namespace Orva
