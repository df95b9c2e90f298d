/*
 * Checks number parsing, number formatting, whitespace stripping and code point classification
 * against literal results. The parsers can report how many characters they used, which tells a
 * parsed zero from text holding no number, and integers out of range clamp to a limit of the
 * result type. Integer and strip cases run through both the const char* and the std::string
 * overloads, so that the two cannot drift apart. The expectations for long need a 64-bit long.
 */
#include "orva/base/text.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

namespace Text = Orva::Text;

namespace {

// count includes leading whitespace and the sign but nothing after the number: "  -42 " uses two
// spaces, the sign and two digits, so 5. "0x" in base 16 uses only the zero, so 1. Base 0 reads
// the prefix, which makes "012" octal 10.
struct IntCase {
  const char* text;
  int base;
  long value;
  int count;
};

// Every row is run through the const char* and the string form.
const IntCase kLongCases[] = {
    {"0x1A", 0, 26, 4},     {"012", 0, 10, 3}, {"12", 0, 12, 2},   {"12abc", 10, 12, 2},
    {"  -42 ", 10, -42, 5}, {"+7", 10, 7, 2},  {"ff", 16, 255, 2}, {"0x", 16, 0, 1},
    {"abc", 10, 0, 0},      {"", 10, 0, 0},    {"-", 10, 0, 0},    {"101", 2, 5, 3},
    {"12", 1, 0, 0},  // no such base: nothing parsed
};

TEST(TextParse, IntegersFollowTheBaseAndReportConsumedCharacters) {
  for (const IntCase& c : kLongCases) {
    SCOPED_TRACE(std::string("text \"") + c.text + "\" base " + std::to_string(c.base));
    // No parse can report -1, so a call that fails to write the count is caught.
    int count = -1;
    EXPECT_EQ(c.value, Text::to_long(c.text, &count, c.base));
    EXPECT_EQ(c.count, count);
    count = -1;
    EXPECT_EQ(c.value, Text::to_int(std::string(c.text), &count, c.base));
    EXPECT_EQ(c.count, count);
    EXPECT_EQ(c.value, Text::to_int(c.text, c.base));
    // Unsigned parsing negates modulo the type's range, so the row with -42 expects the wrapped
    // value that the cast produces.
    EXPECT_EQ(static_cast<unsigned long>(c.value), Text::to_ulong(std::string(c.text), c.base));
  }
}

TEST(TextParse, IntSaturatesAtThe32BitLimitsWhileLongTakes64Bits) {
  int count = 0;
  EXPECT_EQ(INT_MAX, Text::to_int("3000000000", &count));
  // Clamping does not shorten the count: all ten digits were used.
  EXPECT_EQ(10, count);
  EXPECT_EQ(INT_MIN, Text::to_int("-3000000000"));
  EXPECT_EQ(INT_MAX, Text::to_int("2147483647"));
  EXPECT_EQ(INT_MIN, Text::to_int("-2147483648"));
  EXPECT_EQ(INT_MAX, Text::to_int("99999999999999999999999"));

  EXPECT_EQ(3000000000L, Text::to_long("3000000000"));
  EXPECT_EQ(LONG_MAX, Text::to_long("9223372036854775807"));
  EXPECT_EQ(LONG_MAX, Text::to_long("99999999999999999999999"));
}

TEST(TextParse, UintBehavesAsA32BitStrtoul) {
  // A minus sign wraps a magnitude that fits: "-5" gives 4294967296 - 5 = 4294967291. A magnitude
  // above UINT_MAX saturates before any negation, so "-4294967296" gives UINT_MAX and not 0.
  struct {
    const char* text;
    unsigned int value;
  } cases[] = {
      {"4294967295", UINT_MAX},
      {"4294967296", UINT_MAX},
      {"-1", UINT_MAX},
      {"-5", 4294967291u},
      {"-4294967295", 1u},
      {"-4294967296", UINT_MAX},
      {"-5000000000", UINT_MAX},
      {"-99999999999999999999", UINT_MAX},
      {"-0", 0u},
      {"0xFFFFFFFF", UINT_MAX},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Base 0 is needed for the row with the 0x prefix.
    EXPECT_EQ(c.value, Text::to_uint(c.text, 0));
  }
  EXPECT_EQ(ULONG_MAX, Text::to_ulong("-1"));
  EXPECT_EQ(5000000000UL, Text::to_ulong("5000000000"));
}

TEST(TextParse, FloatingPointCountsAndNarrows) {
  int count = -1;
  EXPECT_DOUBLE_EQ(350.0, Text::to_double("3.5e2xyz", &count));
  // Only "3.5e2" is used; the count stops before "xyz".
  EXPECT_EQ(5, count);
  EXPECT_DOUBLE_EQ(-0.25, Text::to_double(std::string(" -.25")));
  EXPECT_EQ(0.0, Text::to_double("pi", &count));
  EXPECT_EQ(0, count);
  EXPECT_EQ(static_cast<float>(0.1), Text::to_float("0.1", &count));
  EXPECT_EQ(3, count);
  EXPECT_EQ(1.5f, Text::to_float(std::string("1.5")));
}

TEST(TextParse, NullTextAndNullCountAreHarmless) {
  int count = -1;
  EXPECT_EQ(0, Text::to_int(nullptr, &count));
  // Null text acts like empty text, and the count is still written.
  EXPECT_EQ(0, count);
  EXPECT_EQ(0u, Text::to_uint(static_cast<const char*>(nullptr)));
  EXPECT_EQ(0.0, Text::to_double(nullptr, &count));
  EXPECT_EQ(42, Text::to_int("42", nullptr));
  EXPECT_EQ(2.5, Text::to_double("2.5", nullptr));
}

TEST(TextFormat, NumbersUsePrintfConversions) {
  EXPECT_EQ("-2147483648", Text::to_string(INT_MIN));
  EXPECT_EQ("4294967295", Text::to_string(UINT_MAX));
  EXPECT_EQ("-9223372036854775808", Text::to_string(LONG_MIN));
  EXPECT_EQ("18446744073709551615", Text::to_string(ULONG_MAX));
  EXPECT_EQ("1e+20", Text::to_string(1e20));
  // Six significant digits are kept, so the text need not parse back to the same value. That also
  // hides the error of 0.1f after widening to double.
  EXPECT_EQ("0.333333", Text::to_string(1.0 / 3));
  EXPECT_EQ("0.1", Text::to_string(0.1f));
}

TEST(TextFormat, PrintfFormatIsNotLimitedInLength) {
  EXPECT_EQ("a-7-b", Text::printf_format("%s-%d-%c", "a", 7, 'b'));
  // The width pads "1" with 4999 spaces to 5000 characters and the bar makes 5001. A fixed-size
  // buffer would cut this short.
  std::string wide = Text::printf_format("%5000d|", 1);
  EXPECT_EQ(5001u, wide.size());
  EXPECT_EQ("1|", wide.substr(4999));
  EXPECT_EQ("", Text::printf_format("%s", ""));
}

TEST(TextStrip, RemovesAsciiWhitespaceFromTheChosenEnds) {
  // The last row holds the UTF-8 bytes of a no-break space, which is not ASCII whitespace and must
  // stay whole at both ends.
  struct {
    const char* text;
    const char* left;
    const char* right;
    const char* both;
  } cases[] = {
      {"  a b  ", "a b  ", "  a b", "a b"},
      {"\t\n\r\f\vx\t\n\r\f\v", "x\t\n\r\f\v", "\t\n\r\f\vx", "x"},
      {"   ", "", "", ""},
      {"", "", "", ""},
      {"x", "x", "x", "x"},
      {"\xc2\xa0y\xc2\xa0", "\xc2\xa0y\xc2\xa0", "\xc2\xa0y\xc2\xa0", "\xc2\xa0y\xc2\xa0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(c.left, Text::lstrip(c.text));
    EXPECT_EQ(c.right, Text::rstrip(c.text));
    EXPECT_EQ(c.both, Text::strip(c.text));
    EXPECT_EQ(c.both, Text::strip(std::string(c.text)));
    EXPECT_EQ(c.left, Text::lstrip(std::string(c.text)));
    EXPECT_EQ(c.right, Text::rstrip(std::string(c.text)));
  }
  EXPECT_EQ("", Text::strip(static_cast<const char*>(nullptr)));
}

TEST(TextUnicode, CharacterClassesCoverCodePointsBeyondAscii) {
  EXPECT_EQ(G_UNICODE_LOWERCASE_LETTER, Text::type('a'));
  EXPECT_EQ(G_UNICODE_UNASSIGNED, Text::type(0x0378));
  EXPECT_TRUE(Text::is_upper(0x0410));  // Cyrillic capital A
  EXPECT_EQ(0x0430, Text::to_lower(0x0410));
  EXPECT_EQ(0x0410, Text::to_upper(0x0430));
  // Title case is a class of its own: U+01C5 is the title form of the lowercase digraph U+01C6,
  // distinct from its uppercase form.
  EXPECT_TRUE(Text::is_title(0x01C5));
  EXPECT_EQ(0x01C5, Text::to_title(0x01C6));
  EXPECT_TRUE(Text::is_wide(0x4E00));
  EXPECT_FALSE(Text::is_wide('A'));
  EXPECT_TRUE(Text::is_digit(0x0663));  // Arabic-Indic three
  EXPECT_FALSE(Text::is_xdigit('g'));
  EXPECT_TRUE(Text::is_xdigit('F'));
  EXPECT_TRUE(Text::is_space(0x2003));
  EXPECT_TRUE(Text::is_punct(0x00BF));
  EXPECT_TRUE(Text::is_cntrl(0x7F));
  EXPECT_FALSE(Text::is_print(0x7F));
  EXPECT_TRUE(Text::is_graph(0x00E9));
  EXPECT_TRUE(Text::is_alpha(0x00E9));
  EXPECT_TRUE(Text::is_alnum('7'));
  EXPECT_TRUE(Text::is_lower(0x00E9));
  EXPECT_FALSE(Text::is_defined(0x0378));
  // Out-of-range values are classified, not looked up out of bounds.
  EXPECT_FALSE(Text::is_defined(-1));
  EXPECT_FALSE(Text::is_alpha(0x7FFFFFFF));
  // A value that is no code point comes back unchanged.
  EXPECT_EQ(-1, Text::to_upper(-1));
}

}  // namespace
