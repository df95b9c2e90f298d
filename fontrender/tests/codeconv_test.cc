/*
 * Runs the search on small made-up tables, so that each expected row can be named by its index.
 * The helper builds the request and face from plain values and returns status and result together.
 * The tests cover choosing the charset row, the order of preference among maps, keeping map IDs
 * apart, and null pointers.
 */
#include "fontrender/codeconv.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The two converters differ in what they return, and the tests compare their addresses to see
// which map ID's row was used.
uint16_t convert_a(uint16_t code) {
  return code;
}
uint16_t convert_b(uint16_t code) {
  return static_cast<uint16_t>(code + 1);
}

// Two charsets sharing a map ID and a third with a map of its own, whose
// rows name the cmaps in an order that differs from any font's.
const CharSetRelation kCharsets[] = {
    {"test", nullptr, "a", 0, 0x20, 0xff, 0, 0, 0x20},
    {"test", nullptr, "aa", 0, 0x20, 0x7f, 0xa0, 0xff, 0x3f},
    {"other", nullptr, "b", 1, 0x21, 0x7e, 0, 0, 0x21},
    {nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0},
};

// The tests refer to these rows by index, so a new row in the middle shifts the expected numbers.
// Rows 0 to 2 serve map ID 0 in order of preference; row 3 is the sole one for map ID 1.
const MapIDRelation kMaps[] = {
    {0, 2, 1, convert_a, nullptr},
    {0, 0, CODECONV_ANY_ENCODING, convert_a, nullptr},
    {0, 3, 1, convert_a, nullptr},
    {1, 3, 0, convert_b, nullptr},
    {CODECONV_END_OF_MAPS, 0, 0, nullptr, nullptr},
};

struct Search {
  int status;
  CodeConvResult result;
};

// The face borrows the vector for the length of the call. The returned result stays valid because
// it holds an index into the font's maps and pointers to the constant tables above.
Search search(const char* registry, const char* encoding, std::vector<FontCmap> cmaps) {
  FontCharsetRequest request{registry, encoding};
  FontCmapList face{cmaps.data(), cmaps.size()};
  Search s{};
  s.status = codeconv_search_map_id(&request, kCharsets, kMaps, &face, &s.result);
  return s;
}

// The refused cases include near misses: "tes" is a prefix of a registry, "a " has a trailing
// blank, and "test" with "b" joins halves of two different rows.
TEST(CodeConvSearchTest, PicksRowByRegistryAndEncodingIgnoringCase) {
  struct Case {
    const char* registry;
    const char* encoding;
    int row;  // index into kCharsets, -1 for none
  } cases[] = {
      {"test", "a", 0},  {"TEST", "A", 0},   {"test", "aa", 1},  {"other", "b", 2},
      {"test", "b", -1}, {"other", "a", -1}, {"test", "", -1},   {"", "a", -1},
      {"tes", "a", -1},  {"test", "a ", -1}, {nullptr, "a", -1}, {"test", nullptr, -1},
  };
  for (const Case& c : cases) {
    // The font offers a map for either map ID, 3,1 for ID 0 and 3,0 for ID 1, so any row that
    // matches ends in CODECONV_FOUND and a failure can come only from the charset step.
    Search s = search(c.registry, c.encoding, {{3, 1}, {3, 0}});
    SCOPED_TRACE(::testing::Message() << (c.registry ? c.registry : "(null)") << "-"
                                      << (c.encoding ? c.encoding : "(null)"));
    if (c.row < 0) {
      EXPECT_EQ(s.status, CODECONV_NO_CHARSET);
      EXPECT_EQ(s.result.charset, nullptr);
      EXPECT_EQ(s.result.converter, nullptr);
    } else {
      EXPECT_EQ(s.status, CODECONV_FOUND);
      EXPECT_EQ(s.result.charset, &kCharsets[c.row]);
    }
  }
}

// In the first case the font lists 2,1 last, yet map row 0 asks for it first, so index 2 wins over
// the 3,1 at index 0. The font's order counts only between maps that fit the same row, as with the
// two equal ones.
TEST(CodeConvSearchTest, FirstListedMapThatTheFontHasWins) {
  struct Case {
    std::vector<FontCmap> font;
    int map_row;     // index into kMaps, -1 for none
    int cmap_index;  // which of the font's cmaps was taken
  } cases[] = {
      {{{3, 1}, {0, 3}, {2, 1}}, 0, 2},  // ISO 10646 preferred even when listed last
      {{{3, 1}, {0, 3}}, 1, 1},          // then Apple Unicode, any encoding
      {{{3, 1}, {0, 0}}, 1, 1},           {{{1, 0}, {3, 1}}, 2, 1},  // then Microsoft Unicode
      {{{2, 0}, {3, 1}}, 2, 1},  // ISO platform with the wrong encoding is skipped
      {{{3, 1}, {3, 1}}, 2, 0},  // the first of two equal cmaps
      {{{1, 0}, {3, 0}, {2, 2}}, -1, -1}, {{}, -1, -1},
  };
  for (const Case& c : cases) {
    Search s = search("test", "a", c.font);
    SCOPED_TRACE(::testing::Message()
                 << "font with " << c.font.size() << " maps, expecting row " << c.map_row);
    EXPECT_EQ(s.result.charset, &kCharsets[0]) << "the row is reported either way";
    if (c.map_row < 0) {
      EXPECT_EQ(s.status, CODECONV_NO_CMAP);
      EXPECT_EQ(s.result.map, nullptr);
      EXPECT_EQ(s.result.cmap_index, -1);
      EXPECT_EQ(s.result.converter, nullptr);
    } else {
      EXPECT_EQ(s.status, CODECONV_FOUND);
      EXPECT_EQ(s.result.map, &kMaps[c.map_row]);
      EXPECT_EQ(s.result.cmap_index, c.cmap_index);
      EXPECT_EQ(s.result.converter, &convert_a);
    }
  }
}

TEST(CodeConvSearchTest, OnlyMapsOfTheRowsMapIdCount) {
  // "other-b" may only use map ID 1 (Microsoft symbol), never map ID 0's maps.
  Search s = search("other", "b", {{2, 1}, {0, 3}, {3, 1}});
  // Each of the three maps would satisfy a row of map ID 0. The last one has the platform that
  // "other-b" needs, but encoding 1 where 0 is wanted.
  EXPECT_EQ(s.status, CODECONV_NO_CMAP);
  s = search("other", "b", {{2, 1}, {3, 0}});
  EXPECT_EQ(s.status, CODECONV_FOUND);
  EXPECT_EQ(s.result.converter, &convert_b);
  EXPECT_EQ(s.result.cmap_index, 1);
}

TEST(CodeConvSearchTest, MissingPointersAreReportedNotFollowed) {
  FontCharsetRequest request{"test", "a"};
  FontCmap cmap{3, 1};
  FontCmapList face{&cmap, 1};
  // Claims three maps but has no array, so a search that trusted the count would read through
  // null.
  FontCmapList broken_face{nullptr, 3};
  CodeConvResult result{};
  // With no result record there is nowhere to write, so the status alone carries the outcome.
  EXPECT_EQ(codeconv_search_map_id(&request, kCharsets, kMaps, &face, nullptr), CODECONV_BAD_ARGS);
  EXPECT_EQ(codeconv_search_map_id(nullptr, kCharsets, kMaps, &face, &result), CODECONV_BAD_ARGS);
  EXPECT_EQ(codeconv_search_map_id(&request, nullptr, kMaps, &face, &result), CODECONV_BAD_ARGS);
  EXPECT_EQ(codeconv_search_map_id(&request, kCharsets, nullptr, &face, &result),
            CODECONV_BAD_ARGS);
  EXPECT_EQ(codeconv_search_map_id(&request, kCharsets, kMaps, nullptr, &result),
            CODECONV_BAD_ARGS);
  EXPECT_EQ(codeconv_search_map_id(&request, kCharsets, kMaps, &broken_face, &result),
            CODECONV_BAD_ARGS);
  EXPECT_EQ(result.converter, nullptr);
  EXPECT_STRNE(codeconv_status_text(CODECONV_BAD_ARGS), codeconv_status_text(CODECONV_NO_CMAP));
}

}  // namespace
