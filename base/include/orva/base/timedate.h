// A calendar date: one GLib GDate and thin covers of the g_date_* functions.
#ifndef ORVA_BASE_TIMEDATE_H
#define ORVA_BASE_TIMEDATE_H

#include <glib.h>

#include <ctime>
#include <string>

#include "orva/base/utf-string.h"

namespace Orva {

class Date {
 public:
  // The values of GDateMonth and GDateWeekday, handed to GLib unchanged.
  enum Month {
    BAD_MONTH = G_DATE_BAD_MONTH,
    JANUARY = G_DATE_JANUARY,
    FEBRUARY = G_DATE_FEBRUARY,
    MARCH = G_DATE_MARCH,
    APRIL = G_DATE_APRIL,
    MAY = G_DATE_MAY,
    JUNE = G_DATE_JUNE,
    JULY = G_DATE_JULY,
    AUGUST = G_DATE_AUGUST,
    SEPTEMBER = G_DATE_SEPTEMBER,
    OCTOBER = G_DATE_OCTOBER,
    NOVEMBER = G_DATE_NOVEMBER,
    DECEMBER = G_DATE_DECEMBER
  };
  enum Weekday {
    BAD_WEEKDAY = G_DATE_BAD_WEEKDAY,
    MONDAY = G_DATE_MONDAY,
    TUESDAY = G_DATE_TUESDAY,
    WEDNESDAY = G_DATE_WEDNESDAY,
    THURSDAY = G_DATE_THURSDAY,
    FRIDAY = G_DATE_FRIDAY,
    SATURDAY = G_DATE_SATURDAY,
    SUNDAY = G_DATE_SUNDAY
  };

  static constexpr unsigned int INVALID_DAY = 0;
  static constexpr unsigned int INVALID_JULIAN = 0;
  static constexpr unsigned int INVALID_YEAR = 0;

  // Checks. A day or year too large for GLib's own field types is invalid
  // (rather than being cut down to a small, possibly valid, value).
  static bool valid_day(unsigned int day);
  static bool valid_month(Month month);
  static bool valid_year(unsigned int year);
  static bool valid_weekday(Weekday weekday);
  static bool valid_julian(unsigned int julian_day);
  static bool valid_dmy(unsigned int day, Month month, unsigned int year);
  static bool leap_year(unsigned int year);
  static unsigned int days_in_month(Month month, unsigned int year);
  static unsigned int monday_weeks_in_year(unsigned int year);
  static unsigned int sunday_weeks_in_year(unsigned int year);

  // Invalid until set.
  Date();
  Date(unsigned int day, Month month, unsigned int year);

  bool valid() const;
  Weekday weekday() const;
  unsigned int julian() const;
  unsigned int year() const;
  unsigned int day() const;
  Month month() const;
  unsigned int day_of_year() const;
  unsigned int monday_week_of_year() const;
  unsigned int sunday_week_of_year() const;
  bool first_of_month() const;
  bool last_of_month() const;

  void parse(const char* text);
  void parse(const ustring& text);
  void set_time(int seconds_since_epoch);
  void set_month(Month month);
  void set_day(unsigned int day);
  void set_year(unsigned int year);
  void set_dmy(unsigned int day, Month month, unsigned int year);
  void set_julian(unsigned int julian_day);

  void add_days(unsigned int days);
  void subtract_days(unsigned int days);
  void add_months(unsigned int months);
  void subtract_months(unsigned int months);
  void add_years(unsigned int years);
  void subtract_years(unsigned int years);

  bool operator==(const Date& other) const { return compare(other) == 0; }
  bool operator!=(const Date& other) const { return compare(other) != 0; }
  bool operator<(const Date& other) const { return compare(other) < 0; }
  bool operator<=(const Date& other) const { return compare(other) <= 0; }
  bool operator>(const Date& other) const { return compare(other) > 0; }
  bool operator>=(const Date& other) const { return compare(other) >= 0; }

  void to_struct_tm(struct tm* tm) const;

  // The expansion may take the format's length plus 9 bytes (with the
  // terminating zero); a longer one gives the empty string.
  std::string strftime(const char* format) const;
  std::string strftime(const std::string& format) const;

  const GDate* g_date() const { return &date_; }

 private:
  int compare(const Date& other) const;

  GDate date_;
};

}  // namespace Orva

#endif  // ORVA_BASE_TIMEDATE_H
