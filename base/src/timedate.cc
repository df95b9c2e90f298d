/*
 * Wraps a GDate held by value and leaves the calendar work to GLib. Day and year arguments pass
 * through narrowing helpers first, because GLib's types are smaller than unsigned int. A date
 * starts out invalid and becomes usable once a setter or parse() has given it a real day; the
 * accessors, arithmetic and comparison need a valid date, so callers should test valid() after
 * input that may fail.
 */
#include "orva/base/timedate.h"

#include <climits>
#include <cstring>

namespace Orva {

namespace {

// GLib keeps days in 8 bits and years in 16. Passing a larger value would
// silently wrap to a different date, so it becomes GLib's "bad" value instead.
GDateDay narrow_day(unsigned int day) {
  // In 8 bits, 257 would wrap to 1 and pass as the first of the month.
  return day > G_MAXUINT8 ? G_DATE_BAD_DAY : static_cast<GDateDay>(day);
}

GDateYear narrow_year(unsigned int year) {
  // In 16 bits, 67560 would wrap to 2024.
  return year > G_MAXUINT16 ? G_DATE_BAD_YEAR : static_cast<GDateYear>(year);
}

// A plain cast, so the enumerators of Date::Month must keep the same numbers as GDateMonth.
GDateMonth to_glib(Date::Month month) {
  return static_cast<GDateMonth>(month);
}

}  // namespace

bool Date::valid_day(unsigned int day) {
  return g_date_valid_day(narrow_day(day));
}
bool Date::valid_month(Month month) {
  return g_date_valid_month(to_glib(month));
}
bool Date::valid_year(unsigned int year) {
  return g_date_valid_year(narrow_year(year));
}
bool Date::valid_weekday(Weekday weekday) {
  return g_date_valid_weekday(static_cast<GDateWeekday>(weekday));
}
bool Date::valid_julian(unsigned int julian_day) {
  return g_date_valid_julian(julian_day);
}
// Checks the combination, not just the parts: 29 February passes for 2024 but not for 2023.
bool Date::valid_dmy(unsigned int day, Month month, unsigned int year) {
  return g_date_valid_dmy(narrow_day(day), to_glib(month), narrow_year(year));
}
bool Date::leap_year(unsigned int year) {
  return g_date_is_leap_year(narrow_year(year));
}
unsigned int Date::days_in_month(Month month, unsigned int year) {
  return g_date_get_days_in_month(to_glib(month), narrow_year(year));
}
unsigned int Date::monday_weeks_in_year(unsigned int year) {
  return g_date_get_monday_weeks_in_year(narrow_year(year));
}
unsigned int Date::sunday_weeks_in_year(unsigned int year) {
  return g_date_get_sunday_weeks_in_year(narrow_year(year));
}

Date::Date() {
  // A GDate has no constructor, so its fields are indeterminate until cleared; afterwards valid()
  // is false.
  g_date_clear(&date_, 1);
}

Date::Date(unsigned int day, Month month, unsigned int year) {
  // Leaves a defined, invalid date behind if GLib refuses the combination, as it does for 31
  // April.
  g_date_clear(&date_, 1);
  set_dmy(day, month, year);
}

bool Date::valid() const {
  return g_date_valid(&date_);
}
Date::Weekday Date::weekday() const {
  return static_cast<Weekday>(g_date_get_weekday(&date_));
}
// Counts days from 1 January of year 1, which is day 1.
unsigned int Date::julian() const {
  return g_date_get_julian(&date_);
}
unsigned int Date::year() const {
  return g_date_get_year(&date_);
}
unsigned int Date::day() const {
  return g_date_get_day(&date_);
}
Date::Month Date::month() const {
  return static_cast<Month>(g_date_get_month(&date_));
}
unsigned int Date::day_of_year() const {
  return g_date_get_day_of_year(&date_);
}
unsigned int Date::monday_week_of_year() const {
  return g_date_get_monday_week_of_year(&date_);
}
unsigned int Date::sunday_week_of_year() const {
  return g_date_get_sunday_week_of_year(&date_);
}
bool Date::first_of_month() const {
  return g_date_is_first_of_month(&date_);
}
bool Date::last_of_month() const {
  return g_date_is_last_of_month(&date_);
}

// Text that GLib cannot read leaves the date invalid and reports nothing, so check valid()
// afterwards.
void Date::parse(const char* text) {
  g_date_set_parse(&date_, text);
}
void Date::parse(const ustring& text) {
  g_date_set_parse(&date_, text.c_str());
}
// The day is taken in local time, so one value can give different dates in different time zones.
void Date::set_time(int seconds_since_epoch) {
  g_date_set_time_t(&date_, static_cast<time_t>(seconds_since_epoch));
}
// Setting one part can leave an impossible date: from 31 January, changing to February makes it
// invalid until the day is changed too. set_dmy() replaces all three parts together.
void Date::set_month(Month month) {
  g_date_set_month(&date_, to_glib(month));
}
void Date::set_day(unsigned int day) {
  g_date_set_day(&date_, narrow_day(day));
}
void Date::set_year(unsigned int year) {
  g_date_set_year(&date_, narrow_year(year));
}
void Date::set_dmy(unsigned int day, Month month, unsigned int year) {
  g_date_set_dmy(&date_, narrow_day(day), to_glib(month), narrow_year(year));
}
void Date::set_julian(unsigned int julian_day) {
  g_date_set_julian(&date_, julian_day);
}

void Date::add_days(unsigned int days) {
  g_date_add_days(&date_, days);
}
void Date::subtract_days(unsigned int days) {
  g_date_subtract_days(&date_, days);
}
// The day is cut back to fit the target month: 31 January plus one month is the last day of
// February. Subtracting the month again therefore does not restore the 31st.
void Date::add_months(unsigned int months) {
  g_date_add_months(&date_, months);
}
void Date::subtract_months(unsigned int months) {
  g_date_subtract_months(&date_, months);
}
// 29 February becomes 28 February when the target year is not a leap year.
void Date::add_years(unsigned int years) {
  g_date_add_years(&date_, years);
}
void Date::subtract_years(unsigned int years) {
  g_date_subtract_years(&date_, years);
}

// Negative, zero or positive for earlier, equal or later.
int Date::compare(const Date& other) const {
  return g_date_compare(&date_, &other.date_);
}

void Date::to_struct_tm(struct tm* tm) const {
  g_date_to_struct_tm(&date_, tm);
}

std::string Date::strftime(const char* format) const {
  if (!format) return std::string();
  // The room for the result grows with the format. "%Y-%m-%d" has 8 characters, so budget is 18,
  // the buffer has 36 bytes and GLib is told 17, enough for the 10 characters of "2024-02-29".
  const gsize budget = std::strlen(format) + 10;
  gchar* buffer = static_cast<gchar*>(g_malloc0(2 * budget));
  // GLib returns 0 when the expansion does not fit, but may leave a cut-off
  // prefix in the buffer; only a reported length is trusted.
  gsize length = g_date_strftime(buffer, budget - 1, format, &date_);
  // Built from the length, so a reported 0 gives an empty string whatever the buffer holds.
  std::string result(buffer, length);
  g_free(buffer);
  return result;
}

std::string Date::strftime(const std::string& format) const {
  return strftime(format.c_str());
}

}  // namespace Orva
