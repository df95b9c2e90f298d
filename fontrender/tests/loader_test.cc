/*
 * Loads small fixture modules from disk through LoadedModule::open and checks both outcomes: a
 * usable module whose setup function can be called, or a null result with the reason in the error
 * string. The refusals are table-driven, one fixture variant and requested name for each case. The
 * fixtures must be built into FIXTURE_DIR before the tests run.
 */
#include "fontrender/loader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "fontrender/codeconv.h"

namespace {

using fontrender::LoadedModule;
using ::testing::AllOf;
using ::testing::HasSubstr;

std::string fixture(const std::string& variant) {
  return std::string(FIXTURE_DIR) + "/" + variant + ".so";
}

TEST(LoaderTest, OpensWellFormedModuleAndCallsSetupWithArgs) {
  std::string error;
  auto module = LoadedModule::open(fixture("good"), "FIXTURE", &error);
  ASSERT_NE(module, nullptr) << error;
  EXPECT_STREQ(module->version().modname, "FIXTURE");
  EXPECT_EQ(module->version().abi_version, FR_ABI_FONT_RENDERER_VERSION);

  FontCharsetRequest request{"koi8", "r"};
  FontCmapList face{nullptr, 0};
  CodeConvResult result{};
  CodeConvSetupArgs args{&request, &face, &result};
  // The results fit 100 plus the number of non-null pointers in args: 103 with all three, 102 once
  // face is null, and 100 in the next test with none. A wrong value means that the arguments did
  // not arrive intact.
  EXPECT_EQ(module->setup(&args), 103);
  args.face = nullptr;
  EXPECT_EQ(module->setup(&args), 102);

  EXPECT_NE(module->symbol("FIXTUREModuleData"), nullptr);
  EXPECT_EQ(module->symbol("fixture_setup"), nullptr);  // not exported
}

TEST(LoaderTest, SameFileLoadsTwiceIndependently) {
  std::string error;
  auto first = LoadedModule::open(fixture("good"), "FIXTURE", &error);
  auto second = LoadedModule::open(fixture("good"), "FIXTURE", &error);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // Setup is called on the second module only after the first is gone, so releasing one must not
  // unload code that the other still needs.
  first.reset();
  CodeConvSetupArgs args{nullptr, nullptr, nullptr};
  EXPECT_EQ(second->setup(&args), 100);
}

struct BadModuleCase {
  const char* variant;
  const char* name;  // the module name the renderer asks for
  // Matched as a substring, so a case may give just the telling part of the message.
  const char* expected_text;
};

class LoaderRefusesTest : public ::testing::TestWithParam<BadModuleCase> {};

TEST_P(LoaderRefusesTest, RefusesWithReason) {
  const BadModuleCase& c = GetParam();
  std::string error;
  auto module = LoadedModule::open(fixture(c.variant), c.name, &error);
  EXPECT_EQ(module, nullptr);
  EXPECT_THAT(error, HasSubstr(c.expected_text));
  EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
}

// bad_magic spoils the first magic number and bad_magic2 the second, so each is checked by itself.
// The good file requested as KOI8 shows that the descriptor symbol is looked up by the requested
// name.
INSTANTIATE_TEST_SUITE_P(
    Malformed, LoaderRefusesTest,
    ::testing::Values(
        BadModuleCase{"bad_magic", "FIXTURE",
                      "module \"FIXTURE\": version record has wrong magic numbers 0xdeadbeef "
                      "0x10dc023a (expected 0xef23fdc5 0x10dc023a); not a module for this "
                      "renderer"},
        BadModuleCase{"bad_magic2", "FIXTURE", "wrong magic numbers 0xef23fdc5 0x00000000"},
        BadModuleCase{"bad_abi_class", "FIXTURE",
                      "ABI class \"Some Other Interface\" is not \"XFree86 Font Renderer\""},
        BadModuleCase{"bad_abi_version", "FIXTURE",
                      "ABI version 2 is not supported (this renderer provides 1)"},
        BadModuleCase{"no_descriptor", "FIXTURE", "no module descriptor \"FIXTUREModuleData\""},
        BadModuleCase{"good", "KOI8", "no module descriptor \"KOI8ModuleData\""},
        BadModuleCase{"no_version", "FIXTURE", "descriptor has no version record"},
        BadModuleCase{"no_setup", "FIXTURE", "descriptor has no setup function"},
        BadModuleCase{"wrong_name", "FIXTURE", "version record names the module \"OTHER\""},
        BadModuleCase{"unresolved", "FIXTURE", "fixture_function_nobody_provides"},
        BadModuleCase{"no_such_file", "FIXTURE", "cannot load module file"}),
    [](const ::testing::TestParamInfo<BadModuleCase>& info) {
      // The variant alone would clash, as "good" could appear under several names; that case
      // becomes good_as_KOI8. GoogleTest needs unique names without spaces or dashes.
      return std::string(info.param.variant) + "_as_" + info.param.name;
    });

TEST(LoaderTest, RefusesFileThatIsNoSharedObject) {
  std::string error;
  // FIXTURE_DIR is joined to the path by literal concatenation, so it must be defined as a string
  // literal.
  EXPECT_EQ(LoadedModule::open(FIXTURE_DIR "/../CTestTestfile.cmake", "FIXTURE", &error), nullptr);
  EXPECT_THAT(error, HasSubstr("cannot load module file"));
  EXPECT_EQ(LoadedModule::open(fixture("good"), "", &error), nullptr);
  EXPECT_THAT(error, HasSubstr("no module name"));
}

}  // namespace
