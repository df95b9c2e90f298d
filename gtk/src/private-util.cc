#include "private-util.h"

#include <cstdlib>

namespace Orva {
namespace Gtk {
namespace Private {

void log_assertion_failed(const char* unit, int line, const char* function, const char* expr) {
  g_log(log_domain, G_LOG_LEVEL_CRITICAL, "file %s: line %d (%s): assertion `%s' failed", unit,
        line, function, expr);
}

void log_invariant_failed(const char* unit, int line, const char* function, const char* expr) {
  g_log(log_domain, G_LOG_LEVEL_ERROR, "file %s: line %d (%s): assertion failed: (%s)", unit, line,
        function, expr);
  std::abort();  // G_LOG_LEVEL_ERROR is always fatal; this only tells the compiler.
}

}  // namespace Private
}  // namespace Gtk
}  // namespace Orva
