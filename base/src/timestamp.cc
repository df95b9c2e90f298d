#include <glib.h>
#include <orva/base/timestamp.h>

#include <cstdint>

namespace Orva {

TimeStamp TimeStamp::current_timestamp() {
  gint64 now = g_get_real_time();
  return TimeStamp(static_cast<long>(now / G_USEC_PER_SEC),
                   static_cast<long>(now % G_USEC_PER_SEC));
}

int TimeStamp::microseconds_since(const TimeStamp& earlier) const {
  // Wraps like the 32-bit arithmetic it is defined in, without signed overflow.
  std::uint32_t span = static_cast<std::uint32_t>(seconds - earlier.seconds) * 1000000u +
                       static_cast<std::uint32_t>(microseconds - earlier.microseconds);
  return static_cast<std::int32_t>(span);
}

}  // namespace Orva
