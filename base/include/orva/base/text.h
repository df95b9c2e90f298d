// Conversions between text and numbers, formatting and whitespace stripping.
#ifndef ORVA_BASE_TEXT_H
#define ORVA_BASE_TEXT_H

#include <glib.h>

#include <string>

#include "orva/base/utf-string.h"

namespace Orva {
namespace Text {

// Number parsing. `base` goes to strtol/strtoul unchanged: 0 means decimal,
// hexadecimal after "0x" or octal after a leading 0. Text that does not start
// with a number, a null pointer and a base outside 0 and 2..36 give 0. In the
// forms with `count`, a non-null `count` receives the number of characters
// consumed, 0 when nothing was parsed.
//
// `to_int` and `to_uint` give what a 32-bit long would give, whatever the
// width of long: out-of-range values saturate ("3000000000" gives 2147483647
// through `to_int` and 4294967295 through `to_uint`), and `to_uint` wraps a
// negative number whose magnitude fits in 32 bits ("-5" gives 4294967291).
// `to_long` and `to_ulong` take the full range of long, which is 64 bits on
// 64-bit systems.
int to_int(const char* text, int base = 10);
int to_int(const char* text, int* count, int base = 10);
int to_int(const std::string& text, int base = 10);
int to_int(const std::string& text, int* count, int base = 10);

unsigned int to_uint(const char* text, int base = 10);
unsigned int to_uint(const char* text, int* count, int base = 10);
unsigned int to_uint(const std::string& text, int base = 10);
unsigned int to_uint(const std::string& text, int* count, int base = 10);

long to_long(const char* text, int base = 10);
long to_long(const char* text, int* count, int base = 10);
long to_long(const std::string& text, int base = 10);
long to_long(const std::string& text, int* count, int base = 10);

unsigned long to_ulong(const char* text, int base = 10);
unsigned long to_ulong(const char* text, int* count, int base = 10);
unsigned long to_ulong(const std::string& text, int base = 10);
unsigned long to_ulong(const std::string& text, int* count, int base = 10);

// Parsed with g_strtod, which accepts the C locale's decimal point.
double to_double(const char* text);
double to_double(const char* text, int* count);
double to_double(const std::string& text);
double to_double(const std::string& text, int* count);

float to_float(const char* text);
float to_float(const char* text, int* count);
float to_float(const std::string& text);
float to_float(const std::string& text, int* count);

std::string to_string(int value);
std::string to_string(unsigned int value);
std::string to_string(long value);
std::string to_string(unsigned long value);
std::string to_string(float value);  // "%g" of the value widened to double
std::string to_string(double value);

std::string printf_format(const char* format, ...) G_GNUC_PRINTF(1, 2);

// Remove leading (lstrip), trailing (rstrip) or both runs of ASCII
// whitespace: space, tab, newline, vertical tab, form feed, carriage return.
std::string lstrip(const char* text);
std::string lstrip(const std::string& text);
std::string rstrip(const char* text);
std::string rstrip(const std::string& text);
std::string strip(const char* text);
std::string strip(const std::string& text);

}  // namespace Text
}  // namespace Orva

#endif  // ORVA_BASE_TEXT_H
