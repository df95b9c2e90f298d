#ifndef ORVA_BASE_TIMESTAMP_H
#define ORVA_BASE_TIMESTAMP_H

namespace Orva {

// Wall-clock time in seconds and microseconds, as main-loop sources see it.
struct TimeStamp {
  long seconds;
  long microseconds;

  constexpr TimeStamp() : seconds(0), microseconds(0) {}
  constexpr TimeStamp(long s, long us) : seconds(s), microseconds(us) {}

  // The current wall-clock time.
  static TimeStamp current_timestamp();

  // The span since `earlier` in microseconds, in 32-bit signed arithmetic
  // (it wraps for spans longer than about 35 minutes).
  int microseconds_since(const TimeStamp& earlier) const;

  bool operator==(const TimeStamp& other) const {
    return seconds == other.seconds && microseconds == other.microseconds;
  }
  bool operator!=(const TimeStamp& other) const { return !(*this == other); }
  bool operator<(const TimeStamp& other) const {
    return seconds < other.seconds ||
           (seconds == other.seconds && microseconds < other.microseconds);
  }
  bool operator>(const TimeStamp& other) const {
    return seconds > other.seconds ||
           (seconds == other.seconds && microseconds > other.microseconds);
  }
  bool operator<=(const TimeStamp& other) const { return *this == other || *this < other; }
  bool operator>=(const TimeStamp& other) const { return *this == other || *this > other; }
};

}  // namespace Orva

#endif
