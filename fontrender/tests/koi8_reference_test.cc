/*
 * Checks two KOI8 to UCS-2 converters over the whole byte range against tables that iconv builds
 * at run time, then gives both of them codes above 0xff. The unified converter has no single iconv
 * charset to match here, so its expected values are the KOI8-RU table overlaid with 18 letters.
 */
#include <gtest/gtest.h>

#include <map>

#include "fontrender/codeconv.h"
#include "support/iconv_reference.h"

namespace {

using fontrender_test::iconv_table;

TEST(Koi8CoreTest, KoiRMatchesIconvForEveryByte) {
  const auto reference = iconv_table("KOI8-R");
  ASSERT_TRUE(reference.has_value()) << "glibc iconv lacks KOI8-R";
  for (unsigned code = 0; code < 256; ++code) {
    ASSERT_TRUE((*reference)[code].has_value()) << std::hex << code;
    EXPECT_EQ(cc_koi8_r_to_ucs2(static_cast<uint16_t>(code)), *(*reference)[code])
        << "code 0x" << std::hex << code;
  }
}

// Unified KOI8 is KOI8-RU plus the Serbian and Macedonian letters.
TEST(Koi8CoreTest, UnifiedIsKoiRuPlusSerbianAndMacedonianLetters) {
  const std::map<unsigned, uint16_t> extra_letters = {
      {0xa1, 0x0452}, {0xa2, 0x0453}, {0xa5, 0x0455}, {0xa8, 0x0458}, {0xa9, 0x0459},
      {0xaa, 0x045a}, {0xab, 0x045b}, {0xac, 0x045c}, {0xaf, 0x045f}, {0xb1, 0x0402},
      {0xb2, 0x0403}, {0xb5, 0x0405}, {0xb8, 0x0408}, {0xb9, 0x0409}, {0xba, 0x040a},
      {0xbb, 0x040b}, {0xbc, 0x040c}, {0xbf, 0x040f},
  };
  const auto koi8_ru = iconv_table("KOI8-RU");
  ASSERT_TRUE(koi8_ru.has_value()) << "glibc iconv lacks KOI8-RU";
  for (unsigned code = 0; code < 256; ++code) {
    const auto extra = extra_letters.find(code);
    // The overlay goes before iconv: 0xa1 expects 0x0452 whatever KOI8-RU holds there.
    const uint16_t expected = extra != extra_letters.end() ? extra->second : *(*koi8_ru)[code];
    EXPECT_EQ(cc_koi8_uni_to_ucs2(static_cast<uint16_t>(code)), expected)
        << "code 0x" << std::hex << code;
  }
}

TEST(Koi8CoreTest, CodesBeyondOneByteAreNoKoiCharacters) {
  // The low byte of 0x1a4 is 0xa4, itself a KOI8 code, so a converter that cut its argument to
  // eight bits would fail here.
  for (uint16_t code : {0x100, 0x1a4, 0x7fff, 0xffff}) {
    EXPECT_EQ(cc_koi8_r_to_ucs2(code), CODECONV_REPLACEMENT) << code;
    EXPECT_EQ(cc_koi8_uni_to_ucs2(code), CODECONV_REPLACEMENT) << code;
  }
}

}  // namespace
