// The KOI8 module as the renderer sees it: opened through the loader from
// the built module file, queried through its setup function.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "fontrender/codeconv.h"
#include "fontrender/loader.h"
#include "support/iconv_reference.h"

namespace {

using fontrender::LoadedModule;

// The module is opened once for the whole suite. The symbols and converters the tests take from it
// are usable until TearDownTestSuite deletes the module.
class Koi8ModuleTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    // release() hands ownership to the raw static pointer, which TearDownTestSuite deletes.
    module_ = LoadedModule::open(KOI8_MODULE_FILE, "KOI8", &error).release();
    ASSERT_NE(module_, nullptr) << error;
  }
  static void TearDownTestSuite() {
    delete module_;
    module_ = nullptr;
  }
  // Keeps a test body from using a null module when opening it failed.
  void SetUp() override { ASSERT_NE(module_, nullptr); }

  struct Answer {
    int status;
    CodeConvResult result;
  };

  // Runs one query through the module's setup function. cmaps is taken by value and stays alive
  // during the call, while the chosen map comes back as an index, which remains meaningful to a
  // caller holding the same list. The answer starts zeroed, so fields that the module leaves alone
  // read as null.
  static Answer ask(const char* registry, const char* encoding, std::vector<FontCmap> cmaps) {
    FontCharsetRequest request{registry, encoding};
    FontCmapList face{cmaps.data(), cmaps.size()};
    Answer answer{};
    CodeConvSetupArgs args{&request, &face, &answer.result};
    answer.status = module_->setup(&args);
    return answer;
  }

  // A missing symbol gives null here, so tests check the pointer before they call it.
  static CodeConverter exported(const char* name) {
    return reinterpret_cast<CodeConverter>(module_->symbol(name));
  }

  static LoadedModule* module_;
};

LoadedModule* Koi8ModuleTest::module_ = nullptr;

TEST_F(Koi8ModuleTest, VersionRecordAndExports) {
  const FrModuleVersion& vers = module_->version();
  EXPECT_STREQ(vers.modname, "KOI8");
  EXPECT_NE(vers.vendor, nullptr);
  // The magic numbers and the server version are written out instead of using the header's
  // constants, so a change to those constants is noticed too.
  EXPECT_EQ(vers.modinfo_magic1, 0xef23fdc5u);
  EXPECT_EQ(vers.modinfo_magic2, 0x10dc023au);
  EXPECT_EQ(vers.server_version, 0x04000401u);
  EXPECT_EQ(vers.major_version, 1);
  EXPECT_EQ(vers.minor_version, 3);
  EXPECT_EQ(vers.patch_level, 0);
  EXPECT_STREQ(vers.abi_class, "XFree86 Font Renderer");
  EXPECT_EQ(vers.abi_version, 1u);
  EXPECT_STREQ(vers.module_class, "XFree86 Font Renderer");
  for (uint32_t word : vers.checksum) EXPECT_EQ(word, 0u);

  auto* data = static_cast<const FrModuleData*>(module_->symbol("KOI8ModuleData"));
  ASSERT_NE(data, nullptr);
  // These compare addresses, not contents: the descriptor has to refer to the very record and
  // function that the module exports by name.
  EXPECT_EQ(data->vers, module_->symbol("KOI8VersRec"));
  EXPECT_EQ(reinterpret_cast<void*>(data->setup), module_->symbol("KOI8Setup"));
  EXPECT_EQ(data->teardown, nullptr);
  for (const char* name : {"KOI8_entrypoint", "charSetRelations", "mapIDRelations",
                           "cc_koi8_u_to_ucs2", "cc_koi8_ru_to_ucs2", "releaseID"}) {
    EXPECT_NE(module_->symbol(name), nullptr) << name << " is not exported";
  }
}

// Calls the exported search directly, without the argument block that setup unpacks, and expects
// the converter that setup also gives for this charset.
TEST_F(Koi8ModuleTest, EntryPointAnswersLikeSetup) {
  using EntryPoint = int (*)(const FontCharsetRequest*, const FontCmapList*, CodeConvResult*);
  auto entry = reinterpret_cast<EntryPoint>(module_->symbol("KOI8_entrypoint"));
  ASSERT_NE(entry, nullptr);
  FontCharsetRequest request{"koi8", "ru"};
  FontCmap cmap{3, 1};
  FontCmapList face{&cmap, 1};
  CodeConvResult result{};
  EXPECT_EQ(entry(&request, &face, &result), CODECONV_FOUND);
  EXPECT_EQ(result.converter, exported("cc_koi8_ru_to_ucs2"));
}

// "1" and "r" are two names for one charset and share map ID 0. For them and for "uni" the
// expected converter is the core's function as this test itself sees it, so equality also shows
// that the module was bound to the core's copy.
TEST_F(Koi8ModuleTest, CharsetSelection) {
  struct Case {
    const char* encoding;
    int map_id;
    CodeConverter converter;
  } cases[] = {
      {"1", 0, cc_koi8_r_to_ucs2},
      {"r", 0, cc_koi8_r_to_ucs2},
      {"u", 1, exported("cc_koi8_u_to_ucs2")},
      {"ru", 2, exported("cc_koi8_ru_to_ucs2")},
      {"uni", 3, cc_koi8_uni_to_ucs2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.encoding);
    ASSERT_NE(c.converter, nullptr);
    Answer answer = ask("koi8", c.encoding, {{3, 1}});
    ASSERT_EQ(answer.status, CODECONV_FOUND);
    const CharSetRelation& row = *answer.result.charset;
    EXPECT_STREQ(row.registry, "koi8");
    EXPECT_EQ(row.reserved, nullptr);
    EXPECT_STREQ(row.encoding, c.encoding);
    EXPECT_EQ(row.map_id, c.map_id);
    EXPECT_EQ(row.range_first, 0x20u);
    EXPECT_EQ(row.range_last, 0xffu);
    EXPECT_EQ(row.range2_first, 0u);
    EXPECT_EQ(row.range2_last, 0u);
    EXPECT_EQ(row.default_char, 0x20u);
    EXPECT_EQ(answer.result.converter, c.converter);
  }

  // Near misses that an inexact comparison would let through: a longer encoding, an empty one, a
  // trailing space, and the charset letter moved into the registry.
  struct Unknown {
    const char* registry;
    const char* encoding;
  } unknown[] = {{"koi8", "e"},  {"koi8", "t"},  {"koi8", "rus"},  {"koi8", ""},
                 {"koi8", "u "}, {"koi8r", "1"}, {"iso8859", "5"}, {"", "r"}};
  for (const Unknown& c : unknown) {
    // The font offers the three kinds of map the module accepts, so the failure can only come from
    // the charset.
    Answer answer = ask(c.registry, c.encoding, {{3, 1}, {0, 3}, {2, 1}});
    EXPECT_EQ(answer.status, CODECONV_NO_CHARSET) << c.registry << "-" << c.encoding;
    EXPECT_EQ(answer.result.charset, nullptr);
    EXPECT_EQ(answer.result.converter, nullptr);
  }
}

TEST_F(Koi8ModuleTest, CharacterMapPreferenceOrder) {
  struct Case {
    std::vector<FontCmap> font;
    int chosen;  // index into font, -1 for none
  } cases[] = {
      {{{3, 1}, {0, 3}, {2, 1}}, 2},  // ISO 10646 first, wherever the font lists it
      {{{3, 1}, {1, 0}, {0, 3}}, 2},  // then Apple Unicode ...
      {{{0, 0}, {3, 1}}, 0},          // ... of any encoding
      {{{0, 4}, {3, 1}}, 0},
      {{{1, 0}, {3, 1}}, 1},          // then Microsoft Unicode BMP
      {{{2, 0}, {2, 2}, {3, 1}}, 2},  // ISO ASCII and ISO 8859-1 do not count
      {{{1, 0}, {3, 0}, {3, 10}, {2, 0}}, -1},
      {{}, -1},
  };
  for (const char* encoding : {"1", "r", "u", "ru", "uni"}) {
    // Whichever cmap is taken, the charset's converter stays the same.
    const CodeConverter converter = ask("koi8", encoding, {{3, 1}}).result.converter;
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message()
                   << "koi8-" << encoding << ", font case expecting " << c.chosen);
      Answer answer = ask("koi8", encoding, c.font);
      // The charset is reported even when no map fits, which tells CODECONV_NO_CMAP apart from
      // CODECONV_NO_CHARSET, where it is null.
      ASSERT_NE(answer.result.charset, nullptr);
      if (c.chosen < 0) {
        EXPECT_EQ(answer.status, CODECONV_NO_CMAP);
        EXPECT_EQ(answer.result.converter, nullptr);
        continue;
      }
      ASSERT_EQ(answer.status, CODECONV_FOUND);
      EXPECT_EQ(answer.result.cmap_index, c.chosen);
      // The map row must belong to the charset that was asked for; the same three platforms appear
      // under each map ID.
      EXPECT_EQ(answer.result.map->map_id, answer.result.charset->map_id);
      EXPECT_EQ(answer.result.map->reserved, nullptr);
      EXPECT_EQ(answer.result.converter, converter);
    }
  }
}

// The first call is stopped by KOI8Setup itself. The other two pass a block with a null result and
// then a null request, which the search has to refuse.
TEST_F(Koi8ModuleTest, SetupRefusesMissingArguments) {
  EXPECT_EQ(module_->setup(nullptr), CODECONV_BAD_ARGS);
  FontCharsetRequest request{"koi8", "u"};
  FontCmap cmap{3, 1};
  FontCmapList face{&cmap, 1};
  CodeConvSetupArgs args{&request, &face, nullptr};
  EXPECT_EQ(module_->setup(&args), CODECONV_BAD_ARGS);
  CodeConvResult result{};
  args = CodeConvSetupArgs{nullptr, &face, &result};
  EXPECT_EQ(module_->setup(&args), CODECONV_BAD_ARGS);
}

// The module's own values for the codes where KOI8-U and KOI8-RU leave
// KOI8-R, and two places (0xAE, 0xBE) where only KOI8-RU does.
TEST_F(Koi8ModuleTest, ExactValuesOfTheKoiUAndKoiRuConverters) {
  // The last two rows lie above one byte. 0x1a4 has the low byte a4, so a converter that cut the
  // code to eight bits would return 0x0454 in place of 0xfffd.
  struct Case {
    uint16_t code;
    uint16_t koi8_u;
    uint16_t koi8_ru;
  } cases[] = {
      {0x93, 0x2320, 0x201c}, {0x96, 0x221a, 0x201d},  {0x97, 0x2248, 0x2014},
      {0x98, 0x2264, 0x2116}, {0x99, 0x2265, 0x2122},  {0x9b, 0x2321, 0x00bb},
      {0x9c, 0x00b0, 0x00ae}, {0x9d, 0x00b2, 0x00ab},  {0x9f, 0x00f7, 0x00a4},
      {0xa4, 0x0454, 0x0454}, {0xa6, 0x0456, 0x0456},  {0xa7, 0x0457, 0x0457},
      {0xad, 0x0491, 0x0491}, {0xae, 0x255d, 0x045e},  {0xb4, 0x0404, 0x0404},
      {0xb6, 0x0406, 0x0406}, {0xb7, 0x0407, 0x0407},  {0xbd, 0x0490, 0x0490},
      {0xbe, 0x256c, 0x040e}, {0x100, 0xfffd, 0xfffd}, {0x1a4, 0xfffd, 0xfffd},
  };
  CodeConverter koi8_u = exported("cc_koi8_u_to_ucs2");
  CodeConverter koi8_ru = exported("cc_koi8_ru_to_ucs2");
  ASSERT_NE(koi8_u, nullptr);
  ASSERT_NE(koi8_ru, nullptr);
  for (const Case& c : cases) {
    EXPECT_EQ(koi8_u(c.code), c.koi8_u) << "KOI8-U 0x" << std::hex << c.code;
    EXPECT_EQ(koi8_ru(c.code), c.koi8_ru) << "KOI8-RU 0x" << std::hex << c.code;
  }
}

// Every byte through the converter the module reports, against glibc iconv.
// Where glibc and the module's tables disagree, the module's value is meant
// and the code is listed in `differs_from_glibc` with that value. glibc 2.36
// agrees on all 256 codes of the three charsets, so the lists are empty.
TEST_F(Koi8ModuleTest, EveryByteAgreesWithIconv) {
  struct Case {
    const char* encoding;
    const char* iconv_charset;
    std::map<unsigned, uint16_t> differs_from_glibc;
  } cases[] = {
      {"r", "KOI8-R", {}},
      {"u", "KOI8-U", {}},
      {"ru", "KOI8-RU", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.iconv_charset);
    // The table is missing altogether if iconv does not know the charset, and a single entry is
    // empty if iconv has no mapping for that byte.
    const auto reference = fontrender_test::iconv_table(c.iconv_charset);
    ASSERT_TRUE(reference.has_value()) << "glibc iconv lacks " << c.iconv_charset;
    Answer answer = ask("koi8", c.encoding, {{3, 1}});
    ASSERT_EQ(answer.status, CODECONV_FOUND);
    for (unsigned code = 0; code < 256; ++code) {
      const auto listed = c.differs_from_glibc.find(code);
      const std::optional<uint16_t>& glibc = (*reference)[code];
      // A byte that glibc cannot map is accepted only if it is listed, because expected below
      // reads the glibc value for the unlisted ones.
      ASSERT_TRUE(glibc.has_value() || listed != c.differs_from_glibc.end())
          << "glibc has no mapping for 0x" << std::hex << code;
      // A listed code must still differ, so an entry that a newer glibc has made needless fails
      // the test and can be taken out.
      if (listed != c.differs_from_glibc.end()) {
        EXPECT_NE(glibc, listed->second) << "0x" << std::hex << code << " no longer differs";
      }
      const uint16_t expected = listed != c.differs_from_glibc.end() ? listed->second : *glibc;
      // The converter comes from the module's answer and not from a symbol name, so this also
      // checks that each charset is tied to the right table.
      EXPECT_EQ(answer.result.converter(static_cast<uint16_t>(code)), expected)
          << "code 0x" << std::hex << code;
    }
  }
}

}  // namespace
