/*
 * Converts between text and numbers and trims whitespace. The public overloads funnel into a few
 * helpers: parse_long, parse_ulong and parse_double do the reading, and the int and unsigned int
 * forms then clamp the wider result. Parsing takes the longest valid prefix and reports its length
 * through an optional count, so a caller can detect trailing text by comparing that with the full
 * length. Formatting goes through GLib's allocating printf functions, whose buffers
 * take_glib_string() copies and frees.
 */
#include "orva/base/text.h"

#include <cerrno>
#include <climits>
#include <cstdarg>
#include <cstdlib>

namespace Orva {
namespace Text {

namespace {

// The count includes leading whitespace, and is 0 when no number was found.
void store_count(int* count, const char* begin, const char* end) {
  if (count) {
    ptrdiff_t consumed = end - begin;
    *count = consumed > INT_MAX ? INT_MAX : static_cast<int>(consumed);
  }
}

// strtol leaves its end pointer unspecified for a base it rejects.
bool valid_base(int base) {
  return base == 0 || (base >= 2 && base <= 36);
}

// " 42abc" in base 10 gives 42 with a count of 3, and "abc" gives 0 with a count of 0. The count
// is thus what tells a real zero from a failure. Base 0 picks the base from the prefix, so "0x1F"
// gives 31.
long parse_long(const char* text, int* count, int base) {
  if (!text || !valid_base(base)) {
    if (count) *count = 0;
    return 0;
  }
  char* end = const_cast<char*>(text);
  long value = std::strtol(text, &end, base);
  store_count(count, text, end);
  return value;
}

unsigned long parse_ulong(const char* text, int* count, int base) {
  if (!text || !valid_base(base)) {
    if (count) *count = 0;
    return 0;
  }
  char* end = const_cast<char*>(text);
  unsigned long value = std::strtoul(text, &end, base);
  store_count(count, text, end);
  return value;
}

// The C locale's isspace set; g_ascii_isspace leaves out the vertical tab.
bool is_strippable(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// Skips the whitespace that strtoul skips, so both look at the same sign character. The text must
// not be null.
bool starts_with_minus(const char* text) {
  while (is_strippable(*text)) ++text;
  return *text == '-';
}

// Matters where long is wider than int: 3000000000 becomes 2147483647 instead of wrapping to a
// negative number.
int saturate_int(long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

// strtoul negates a magnitude within the width of unsigned long and saturates
// when the magnitude does not fit. Doing the same at 32 bits keeps "-5" at
// 4294967291 and sends "-5000000000" to UINT_MAX, as a 32-bit long would.
unsigned int saturate_uint(const char* text, unsigned long value, bool out_of_range) {
  // Must be tested before the sign. On overflow strtoul returns ULONG_MAX even for negative text,
  // and negating that below would give a magnitude of 1.
  if (out_of_range) return UINT_MAX;
  if (text && starts_with_minus(text)) {
    // Undoes strtoul's negation by unsigned wrap-around: the value for "-5" comes back as 5, and
    // the range check then applies to the size the user wrote.
    unsigned long magnitude = 0UL - value;
    if (magnitude > UINT_MAX) return UINT_MAX;
  } else if (value > UINT_MAX) {
    return UINT_MAX;
  }
  return static_cast<unsigned int>(value);
}

// g_strtod accepts a decimal point even in a locale that writes a comma.
double parse_double(const char* text, int* count) {
  if (!text) {
    if (count) *count = 0;
    return 0.0;
  }
  char* end = const_cast<char*>(text);
  double value = g_strtod(text, &end);
  store_count(count, text, end);
  return value;
}

// Takes ownership of the buffer and frees it with g_free, so the argument must come from GLib's
// allocator. Null gives an empty string.
std::string take_glib_string(char* text) {
  std::string result(text ? text : "");
  g_free(text);
  return result;
}

}  // namespace

int to_int(const char* text, int base) {
  return to_int(text, nullptr, base);
}
// Clamping does not affect the count: where long has 64 bits, "99999999999" gives INT_MAX with a
// count of 11.
int to_int(const char* text, int* count, int base) {
  return saturate_int(parse_long(text, count, base));
}
int to_int(const std::string& text, int base) {
  return to_int(text.c_str(), nullptr, base);
}
int to_int(const std::string& text, int* count, int base) {
  return to_int(text.c_str(), count, base);
}

unsigned int to_uint(const char* text, int base) {
  return to_uint(text, nullptr, base);
}
unsigned int to_uint(const char* text, int* count, int base) {
  // strtoul leaves errno alone on success, so an ERANGE from some earlier call would otherwise
  // turn a good value into UINT_MAX.
  errno = 0;
  unsigned long value = parse_ulong(text, count, base);
  return saturate_uint(text, value, errno == ERANGE);
}
unsigned int to_uint(const std::string& text, int base) {
  return to_uint(text.c_str(), nullptr, base);
}
unsigned int to_uint(const std::string& text, int* count, int base) {
  return to_uint(text.c_str(), count, base);
}

long to_long(const char* text, int base) {
  return parse_long(text, nullptr, base);
}
long to_long(const char* text, int* count, int base) {
  return parse_long(text, count, base);
}
long to_long(const std::string& text, int base) {
  return parse_long(text.c_str(), nullptr, base);
}
long to_long(const std::string& text, int* count, int base) {
  return parse_long(text.c_str(), count, base);
}

unsigned long to_ulong(const char* text, int base) {
  return parse_ulong(text, nullptr, base);
}
// A minus sign is accepted and wraps as in strtoul, so "-1" gives ULONG_MAX.
unsigned long to_ulong(const char* text, int* count, int base) {
  return parse_ulong(text, count, base);
}
unsigned long to_ulong(const std::string& text, int base) {
  return parse_ulong(text.c_str(), nullptr, base);
}
unsigned long to_ulong(const std::string& text, int* count, int base) {
  return parse_ulong(text.c_str(), count, base);
}

double to_double(const char* text) {
  return parse_double(text, nullptr);
}
double to_double(const char* text, int* count) {
  return parse_double(text, count);
}
double to_double(const std::string& text) {
  return parse_double(text.c_str(), nullptr);
}
double to_double(const std::string& text, int* count) {
  return parse_double(text.c_str(), count);
}

float to_float(const char* text) {
  return static_cast<float>(parse_double(text, nullptr));
}
float to_float(const char* text, int* count) {
  return static_cast<float>(parse_double(text, count));
}
float to_float(const std::string& text) {
  return static_cast<float>(parse_double(text.c_str(), nullptr));
}
float to_float(const std::string& text, int* count) {
  return static_cast<float>(parse_double(text.c_str(), count));
}

std::string to_string(int value) {
  return take_glib_string(g_strdup_printf("%d", value));
}
std::string to_string(unsigned int value) {
  return take_glib_string(g_strdup_printf("%u", value));
}
std::string to_string(long value) {
  return take_glib_string(g_strdup_printf("%ld", value));
}
std::string to_string(unsigned long value) {
  return take_glib_string(g_strdup_printf("%lu", value));
}
std::string to_string(float value) {
  return take_glib_string(g_strdup_printf("%g", static_cast<double>(value)));
}
// %g keeps six significant digits, so 1234567.0 becomes "1.23457e+06" and does not read back as
// the same value.
std::string to_string(double value) {
  return take_glib_string(g_strdup_printf("%g", value));
}

// The arguments must match the format as for printf; a std::string has to be passed as c_str().
std::string printf_format(const char* format, ...) {
  va_list args;
  va_start(args, format);
  char* text = g_strdup_vprintf(format, args);
  va_end(args);
  return take_glib_string(text);
}

std::string lstrip(const std::string& text) {
  std::string::size_type first = 0;
  while (first < text.size() && is_strippable(text[first])) ++first;
  // For text that is all whitespace, first equals size(), which substr accepts and answers with an
  // empty string.
  return text.substr(first);
}

std::string rstrip(const std::string& text) {
  std::string::size_type end = text.size();
  while (end > 0 && is_strippable(text[end - 1])) --end;
  // end is one past the last character kept, so it doubles as the length.
  return text.substr(0, end);
}

std::string strip(const std::string& text) {
  return rstrip(lstrip(text));
}

std::string lstrip(const char* text) {
  // The explicit std::string selects the other overload; passing the pointer on would call this
  // function again.
  return lstrip(std::string(text ? text : ""));
}
std::string rstrip(const char* text) {
  return rstrip(std::string(text ? text : ""));
}
std::string strip(const char* text) {
  return strip(std::string(text ? text : ""));
}

}  // namespace Text
}  // namespace Orva
