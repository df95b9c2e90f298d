/*
 * Checks the conversions between UTF-8 bytes and 16-bit UNICHAR units, the escaped printing of
 * units, and the string functions over them. The decoding tests go through one helper, which puts
 * a guard unit behind the output and hands back the result code and the number of bytes not
 * decoded. The encoder test feeds what it wrote back into the decoder, so a decoder fault can fail
 * it too. The tests share no state and need no terminal.
 */
#include "vivar/unistring.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

namespace {

std::u16string decode(const std::string& bytes, int capacity, int skipNUL, int* result, int* left) {
  std::vector<UNICHAR> out(capacity + 1, 0xAAAA);
  // A call that left this at -1 would give the string below an impossible length, so it could not
  // pass for empty output.
  int decoded = -1;
  *result = utf8toucs(bytes.data(), static_cast<int>(bytes.size()), out.data(), capacity, skipNUL,
                      left, &decoded);
  EXPECT_EQ(out[capacity], 0xAAAA) << "wrote past the capacity";
  return std::u16string(reinterpret_cast<char16_t*>(out.data()), decoded);
}

// A result of -1 goes with malformed bytes only. Valid input that is merely replaced, such as a
// character outside UCS-2 or an encoded C1 control, gives U+FFFD with result 0.
TEST(Utf8ToUcs, DecodesAndReportsWhatItCouldNot) {
  struct Case {
    const char* name;
    std::string bytes;
    int skipNUL;
    std::u16string units;
    int result;
    // Counts end bytes that could still begin a valid character: E2 82 leaves 2. E0 80 leaves 0,
    // because no valid character starts that way, and each byte becomes U+FFFD.
    int left;
  } cases[] = {
      {"ascii", "abc", 0, u"abc", 0, 0},
      {"two and three bytes", "\xC3\xA9\xE2\x82\xAC", 0, u"\u00e9\u20ac", 0, 0},
      {"NUL kept", std::string("a\0b", 3), 0, std::u16string(u"a\0b", 3), 0, 0},
      {"NUL skipped", std::string("a\0b", 3), 1, u"ab", 0, 0},
      {"incomplete three-byte tail waits", "x\xE2\x82", 0, u"x", 0, 2},
      {"incomplete four-byte tail waits", "x\xF0\x9F\x98", 0, u"x", 0, 3},
      {"stray continuation", "\x80" "ab", 0, u"\ufffdab", -1, 0},
      {"outside UCS-2 becomes U+FFFD",
       "a\xF0\x9F\x98\x80"
       "b",
       0, u"a\ufffdb", 0, 0},
      {"cut-short lead does not eat the next char",
       "\xC3"
       "A\xE2\x82"
       "B",
       0, u"\ufffdA\ufffdB", -1, 0},
      {"invalid lead byte", "\xFF" "a", 0, u"\ufffda", -1, 0},
      // Overlong forms of ESC and CSI must not become controls.
      {"overlong ESC", "x\xC0\x9B[5H", 0, u"x\ufffd\ufffd[5H", -1, 0},
      {"overlong ESC, three bytes", "\xE0\x80\x9B", 0, u"\ufffd\ufffd\ufffd", -1, 0},
      {"overlong ESC, four bytes", "\xF0\x80\x80\x9B", 0, u"\ufffd\ufffd\ufffd\ufffd", -1, 0},
      {"overlong NUL", "\xC1\x80" "a", 0, u"\ufffd\ufffda", -1, 0},
      {"C1 control CSI encoded in two bytes", "\xC2\x9B" "a", 0, u"\ufffda", 0, 0},
      {"first character after the C1 controls", "\xC2\xA0", 0, u"\u00a0", 0, 0},
      {"surrogate", "\xED\xA0\x80" "a", 0, u"\ufffd\ufffd\ufffda", -1, 0},
      {"last before the surrogates", "\xED\x9F\xBF", 0, u"\ud7ff", 0, 0},
      {"above U+10FFFF", "\xF4\x90\x80\x80", 0, u"\ufffd\ufffd\ufffd\ufffd", -1, 0},
      {"lead F5", "\xF5\x80" "a", 0, u"\ufffd\ufffda", -1, 0},
      // Maximal subpart: a valid beginning cut short is one U+FFFD.
      {"maximal subpart of four bytes", "\xF1\x80\x80" "a", 0, u"\ufffda", -1, 0},
      {"maximal subpart of three bytes", "\xE1\x80" "\xC3\xA9", 0, u"\ufffd\u00e9", -1, 0},
      {"incomplete tail that cannot become valid", "x\xE0\x80", 0, u"x\ufffd\ufffd", -1, 0},
  };
  for (const Case& c : cases) {
    int result, left;
    // Sixteen units hold the longest case, so bytes left over here never come from a lack of room.
    EXPECT_EQ(decode(c.bytes, 16, c.skipNUL, &result, &left), c.units) << c.name;
    EXPECT_EQ(result, c.result) << c.name;
    EXPECT_EQ(left, c.left) << c.name;
  }
}

// A caller carries the bytes left over to the front of its next input. Cut
// anywhere, the two calls must decode exactly what one call over the whole
// input decodes.
TEST(Utf8ToUcs, BytesLeftOverCompleteOnTheNextCall) {
  const std::string text =
      "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80\xC0\x9B\xED\xA0\x80\xF1\x80z\xE2\x82";
  int result, whole_left;
  std::u16string whole = decode(text, 64, 0, &result, &whole_left);
  ASSERT_EQ(whole_left, 2) << "the cut-off euro sign at the end waits";
  // Both ends are included, so the first or the second piece of the text may be empty.
  for (size_t cut = 0; cut <= text.size(); ++cut) {
    int left;
    std::u16string first = decode(text.substr(0, cut), 64, 0, &result, &left);
    // With cut 5 the first call sees a, C3 A9, E2 82 and leaves 2 bytes. Those are taken from
    // offset 3, and AC follows them in the second call, which completes the euro sign.
    std::string carried = text.substr(cut - left, left);
    int second_left;
    std::u16string second = decode(carried + text.substr(cut), 64, 0, &result, &second_left);
    EXPECT_EQ(first + second, whole) << "cut at " << cut;
    EXPECT_EQ(second_left, whole_left) << "cut at " << cut;
  }
}

TEST(Utf8ToUcs, StopsAtCapacity) {
  int result, left;
  EXPECT_EQ(decode("abcdef", 4, 0, &result, &left), u"abcd");
  // When room runs out, the count covers all unread input, here "ef", not just an incomplete
  // character.
  EXPECT_EQ(left, 2);
}

TEST(UcsToUtf8, FillsOnlyWholeCharactersAndReportsTheRest) {
  // The count left is in units, not bytes. At three bytes each, 42 euro signs fill 126 of 128
  // bytes; a 43rd would not fit whole, so 100 - 42 = 58 remain.
  struct Case {
    UNICHAR unit;
    int count;
    int written;
    int left;
  } cases[] = {{0x20AC, 100, 126, 58}, {0x00E9, 200, 128, 136}, {'a', 200, 128, 72}};
  for (const Case& c : cases) {
    std::vector<UNICHAR> in(c.count, c.unit);
    char out[129];
    out[128] = 'Z';
    int left = -1, written = -1;
    ucstoutf8(in.data(), c.count, out, 128, &left, &written);
    EXPECT_EQ(written, c.written) << std::hex << c.unit;
    EXPECT_EQ(left, c.left) << std::hex << c.unit;
    EXPECT_EQ(out[128], 'Z');
    // Round trip of what was written.
    std::vector<UNICHAR> back(200);
    int decoded = 0, remaining = 0;
    EXPECT_EQ(utf8toucs(out, written, back.data(), 200, 0, &remaining, &decoded), 0);
    EXPECT_EQ(decoded, c.count - c.left);
    EXPECT_EQ(back[decoded - 1], c.unit);
  }
}

TEST(UcsPrint, ControlsCaretAndNonAscii) {
  char* text = nullptr;
  size_t size = 0;
  FILE* f = open_memstream(&text, &size);
  const UNICHAR in[] = {0x1B, 0x5E, 0x41, 0x20AC, 0x01, 0x7F, 0xE9};
  ucsprint(f, in, 7);
  // The stream must be closed before text and size are read; the buffer then belongs to the test,
  // which frees it.
  fclose(f);
  // Controls below 0x20 print as a caret and the character 0x40 higher, so 0x1B gives ^[. A real
  // caret is doubled to stay distinct, and 0x7F and the non-ASCII units print as four hex digits.
  EXPECT_EQ(std::string(text, size), "^[^^A&#20ac;^A&#007f;&#00e9;");
  free(text);
}

TEST(UcsStrings, CopyPadsAndReturnsTheEnd) {
  UNICHAR dest[8];
  for (UNICHAR& u : dest) u = 0xAAAA;
  // Five characters are copied and two zeros fill up to 7; the returned end lies behind the
  // padding.
  EXPECT_EQ(ucscopy(dest, "&amp;", 7), dest + 7);
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(dest), 7), std::u16string(u"&amp;\0\0", 7));
  EXPECT_EQ(dest[7], 0xAAAA);

  const UNICHAR src[] = {'a', 'b', 'c', 'd', 0};
  for (UNICHAR& u : dest) u = 0xAAAA;
  EXPECT_EQ(ucsncpy(dest, src, 3), dest + 3);
  EXPECT_EQ(dest[2], 'c');
  EXPECT_EQ(dest[3], 0xAAAA) << "not terminated when the source is n units or longer";
}

TEST(UcsStrings, SearchAndCompareLikeTheByteFunctions) {
  const UNICHAR s[] = {'a', 'b', 0xE9, 'b', 0};
  const UNICHAR bE[] = {'b', 0xE9, 0};
  const UNICHAR empty[] = {0};
  const UNICHAR set[] = {'b', 'a', 0};
  EXPECT_EQ(ucslen(s), 4);
  EXPECT_EQ(ucschr(s, 'b'), s + 1);
  EXPECT_EQ(ucsrchr(s, 'b'), s + 3);
  // The terminator counts as part of the string, so searching for 0 finds the end.
  EXPECT_EQ(ucschr(s, 0), s + 4);
  EXPECT_EQ(ucschr(s, 'z'), nullptr);
  EXPECT_EQ(ucsstr(s, bE), s + 1);
  EXPECT_EQ(ucsstr(s, empty), s);
  EXPECT_EQ(ucsstr(bE, s), nullptr);
  EXPECT_EQ(ucsspn(s, set), 2);
  EXPECT_EQ(ucscspn(s, bE), 1);
  // As signed 16-bit values, 0xFFFF would be -1 and sort below 1.
  const UNICHAR high[] = {0xFFFF, 0};
  const UNICHAR low[] = {0x0001, 0};
  EXPECT_GT(ucscmp(high, low), 0) << "units compare unsigned";
  EXPECT_EQ(ucscmp(s, s), 0);
  EXPECT_EQ(ucsncmp(s, bE, 0), 0);
  // The strings differ only at the third unit, beyond the limit of 2.
  EXPECT_EQ(ucsncmp(s + 1, bE, 2), 0);
  EXPECT_LT(ucsncmp(s, bE, 1), 0);
}

}  // namespace
