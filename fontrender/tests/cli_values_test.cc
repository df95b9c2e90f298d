/*
 * Checks the command-line parsers with accepted and refused texts. The refused ones matter most:
 * each stands for a way in which a parser could return half a value.
 */
#include "cli_values.h"

#include <gtest/gtest.h>

namespace {

using fontrender::parse_charset_name;
using fontrender::parse_cmap;
using fontrender::parse_hex_bytes;

// In "--r" the last dash is at index 1 and the one before it at 0, which leaves the registry
// empty.
TEST(CliValuesTest, CharsetNameFromShortFormOrWholeFontName) {
  struct Case {
    const char* text;
    const char* registry;  // null: refused
    const char* encoding;
  } cases[] = {
      {"koi8-r", "koi8", "r"},
      {"KOI8-RU", "KOI8", "RU"},
      {"-misc-fixed-medium-r-normal--13-120-75-75-c-70-koi8-u", "koi8", "u"},
      {"iso10646-1", "iso10646", "1"},
      {"koi8", nullptr, nullptr},
      {"koi8-", nullptr, nullptr},
      {"-r", nullptr, nullptr},
      {"--r", nullptr, nullptr},
      {"", nullptr, nullptr},
  };
  for (const Case& c : cases) {
    const auto name = parse_charset_name(c.text);
    if (c.registry == nullptr) {
      EXPECT_FALSE(name.has_value()) << c.text;
      continue;
    }
    ASSERT_TRUE(name.has_value()) << c.text;
    EXPECT_EQ(name->registry, c.registry);
    EXPECT_EQ(name->encoding, c.encoding);
  }
}

TEST(CliValuesTest, HexBytes) {
  using Bytes = std::vector<uint8_t>;
  EXPECT_EQ(parse_hex_bytes("a4 C1,d7"), (Bytes{0xa4, 0xc1, 0xd7}));
  EXPECT_EQ(parse_hex_bytes("a4c1"), (Bytes{0xa4, 0xc1}));
  EXPECT_EQ(parse_hex_bytes("0xa4 0X00"), (Bytes{0xa4, 0x00}));
  EXPECT_EQ(parse_hex_bytes("  "), Bytes{});
  // "a4c" fails at the leftover digit although a4 was read, and "a 4" because a blank may not
  // split a pair.
  for (const char* bad : {"a", "a4c", "zz", "0x", "a 4", "0xg1"}) {
    EXPECT_FALSE(parse_hex_bytes(bad).has_value()) << bad;
  }
}

TEST(CliValuesTest, Cmap) {
  const auto cmap = parse_cmap("3,1");
  ASSERT_TRUE(cmap.has_value());
  EXPECT_EQ(cmap->platform_id, 3);
  EXPECT_EQ(cmap->encoding_id, 1);
  // "3,1,0" is split at the first comma, and "1,0" is no number; 99999 exceeds the limit of 65535.
  for (const char* bad : {"3", "3,", ",1", "3,1,0", "-1,0", "a,b", "3,99999"}) {
    EXPECT_FALSE(parse_cmap(bad).has_value()) << bad;
  }
}

}  // namespace
