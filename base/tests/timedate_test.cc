#include "orva/base/timedate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>

#include "log-capture.h"

using Orva::Date;
using testing_support::LogCapture;

namespace {

TEST(Date, LeapDayValidityFollowsTheYear) {
  LogCapture criticals("GLib", G_LOG_LEVEL_CRITICAL);  // GLib rejecting a call
  EXPECT_FALSE(Date(29, Date::FEBRUARY, 2001).valid());
  EXPECT_EQ(1u, criticals.entries().size());
  EXPECT_TRUE(Date(29, Date::FEBRUARY, 2000).valid());
  EXPECT_FALSE(Date::valid_dmy(29, Date::FEBRUARY, 1900));
  EXPECT_TRUE(Date::leap_year(2000));
  EXPECT_FALSE(Date::leap_year(1900));
  EXPECT_EQ(29u, Date::days_in_month(Date::FEBRUARY, 2000));
  EXPECT_EQ(28u, Date::days_in_month(Date::FEBRUARY, 2001));
}

TEST(Date, ValuesTooLargeForGLibFieldsAreInvalidNotWrapped) {
  // 257 would wrap to day 1 and 65537 to year 1.
  EXPECT_FALSE(Date::valid_day(257));
  EXPECT_FALSE(Date::valid_year(65537));
  EXPECT_FALSE(Date::valid_dmy(257, Date::JANUARY, 2000));
  EXPECT_FALSE(Date::valid_dmy(1, Date::JANUARY, 65537));
  EXPECT_TRUE(Date::valid_day(31));
  EXPECT_FALSE(Date::valid_day(Date::INVALID_DAY));
  EXPECT_FALSE(Date::valid_julian(Date::INVALID_JULIAN));
  EXPECT_FALSE(Date::valid_month(Date::Month(13)));
  EXPECT_FALSE(Date::valid_weekday(Date::Weekday(8)));

  LogCapture criticals("GLib", G_LOG_LEVEL_CRITICAL);  // GLib rejecting a call
  Date date(257, Date::JANUARY, 2000);
  EXPECT_FALSE(date.valid());
  EXPECT_GE(criticals.entries().size(), 1u);
}

TEST(Date, QueriesOfAKnownDay) {
  Date date(6, Date::SEPTEMBER, 2000);
  ASSERT_TRUE(date.valid());
  EXPECT_EQ(Date::WEDNESDAY, date.weekday());
  EXPECT_EQ(6u, date.day());
  EXPECT_EQ(Date::SEPTEMBER, date.month());
  EXPECT_EQ(2000u, date.year());
  EXPECT_EQ(250u, date.day_of_year());
  EXPECT_FALSE(date.first_of_month());
  EXPECT_FALSE(date.last_of_month());

  struct tm tm = {};
  date.to_struct_tm(&tm);
  EXPECT_EQ(100, tm.tm_year);
  EXPECT_EQ(8, tm.tm_mon);
  EXPECT_EQ(6, tm.tm_mday);
  EXPECT_EQ(3, tm.tm_wday);

  Date same;
  same.set_julian(date.julian());
  EXPECT_TRUE(same == date);
}

TEST(Date, ArithmeticAndComparison) {
  Date date(31, Date::JANUARY, 2001);
  date.add_months(1);  // clamps to the end of the shorter month
  EXPECT_EQ(28u, date.day());
  EXPECT_TRUE(date.last_of_month());
  date.add_days(1);
  EXPECT_TRUE(date.first_of_month());
  EXPECT_EQ(Date::MARCH, date.month());
  date.subtract_years(1);
  EXPECT_EQ(2000u, date.year());
  date.subtract_days(1);
  EXPECT_EQ(29u, date.day());
  date.subtract_months(2);
  date.add_years(1);
  EXPECT_TRUE(date == Date(29, Date::DECEMBER, 2000));

  Date earlier(1, Date::JANUARY, 2000), later(2, Date::JANUARY, 2000);
  EXPECT_TRUE(earlier < later);
  EXPECT_TRUE(earlier <= later);
  EXPECT_TRUE(later > earlier);
  EXPECT_TRUE(later >= earlier);
  EXPECT_TRUE(earlier != later);
  EXPECT_FALSE(earlier == later);
  EXPECT_TRUE(earlier <= Date(1, Date::JANUARY, 2000));
  EXPECT_TRUE(earlier >= Date(1, Date::JANUARY, 2000));
}

TEST(Date, SettersAndParsing) {
  Date date;
  EXPECT_FALSE(date.valid());
  date.set_dmy(1, Date::JANUARY, 2000);
  date.set_day(15);
  date.set_month(Date::MAY);
  date.set_year(1999);
  EXPECT_TRUE(date == Date(15, Date::MAY, 1999));

  date.parse("2000-09-06");
  EXPECT_TRUE(date == Date(6, Date::SEPTEMBER, 2000));
  date.parse(Orva::ustring("12/25/1999"));
  EXPECT_TRUE(date == Date(25, Date::DECEMBER, 1999));
  date.parse("no date here");
  EXPECT_FALSE(date.valid());
}

// Puts the process in one time zone while it lives and restores the zone it
// had, so that the tests around it see the zone they were started in.
class TimeZone {
 public:
  explicit TimeZone(const char* tz) {
    const char* before = std::getenv("TZ");
    had_tz_ = before != nullptr;
    if (had_tz_) before_ = before;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~TimeZone() {
    if (had_tz_)
      setenv("TZ", before_.c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  TimeZone(const TimeZone&) = delete;
  TimeZone& operator=(const TimeZone&) = delete;

 private:
  bool had_tz_;
  std::string before_;
};

TEST(Date, SetTimeGivesTheDateOfTheLocalTimeZone) {
  const int new_year_1971 = 365 * 86400;  // 1971-01-01 00:00 UTC
  // POSIX zone strings need no zone database; their offsets count west.
  struct {
    const char* tz;
    int seconds;
    Date expected;
  } cases[] = {
      {"UTC0", new_year_1971 + 12 * 3600, Date(1, Date::JANUARY, 1971)},
      // UTC+14 as Etc/GMT-14 and today's Pacific/Kiritimati: 02:00 the day after.
      {"<+14>-14", new_year_1971 + 12 * 3600, Date(2, Date::JANUARY, 1971)},
      // UTC+13 as Pacific/Tongatapu: 01:00 the day after.
      {"<+13>-13", new_year_1971 + 12 * 3600, Date(2, Date::JANUARY, 1971)},
      // UTC-12: midday UTC is midnight, a second earlier the day before.
      {"<-12>12", new_year_1971 + 12 * 3600, Date(1, Date::JANUARY, 1971)},
      {"<-12>12", new_year_1971 + 12 * 3600 - 1, Date(31, Date::DECEMBER, 1970)},
      // UTC-3:30 as America/St_Johns in winter: 22:30 the day before.
      {"<-0330>3:30", new_year_1971 + 2 * 3600, Date(31, Date::DECEMBER, 1970)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.tz) + " at " + std::to_string(c.seconds));
    TimeZone zone(c.tz);
    Date date;
    date.set_time(c.seconds);
    EXPECT_TRUE(date == c.expected) << date.strftime("%F");
  }
}

TEST(Date, StrftimeKeepsToItsBudget) {
  const Date date(6, Date::SEPTEMBER, 2000);  // a Wednesday
  struct {
    const char* format;
    const char* expected;
  } cases[] = {
      {"%A", "Wednesday"},       // 10 bytes with the zero, budget 11
      {"%A %B", ""},             // 20 bytes, budget 14
      {"%F%e", "2000-09-06 6"},  // 13 bytes, budget 13: just fits
      {"%F%j", ""},              // 14 bytes, budget 13: one over
      {"", ""},
      {"day %d", "day 06"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(c.expected, date.strftime(c.format));
    EXPECT_EQ(c.expected, date.strftime(std::string(c.format)));
  }
}

TEST(Date, StrftimeOfAnInvalidDateIsEmptyAndReported) {
  LogCapture criticals("GLib", G_LOG_LEVEL_CRITICAL);  // GLib rejecting a call
  EXPECT_EQ("", Date().strftime("%A"));
  EXPECT_EQ(1u, criticals.entries().size());
}

}  // namespace
