/*
 * Checks the log's filtering, its untested output and its environment rule. The fixture points the
 * log at an in-memory stream, and text() flushes that stream before copying what was written.
 * Levels and selections live in the global log state, so teardown resets each module and the first
 * test can expect traceOn to be 0. The environment test needs no stream and runs without the
 * fixture.
 */
#include "tlog/tlog.h"

#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

namespace {

// Collects everything the log writes while the fixture lives.
class TlogOutput : public ::testing::Test {
 protected:
  void SetUp() override {
    out_ = open_memstream(&text_, &size_);
    ASSERT_NE(out_, nullptr);
    tlog_init(out_);
  }
  void TearDown() override {
    tlog_init(nullptr);
    for (int m = 0; m < TLOG_MAX_MODULES; ++m) tlog_set_level(m, 0, nullptr);
    // The stream's buffer may still move while it is flushed at closing, so text_ is freed only
    // after fclose.
    fclose(out_);
    free(text_);
  }
  std::string text() {
    fflush(out_);
    return std::string(text_, size_);
  }

  FILE* out_ = nullptr;
  char* text_ = nullptr;
  size_t size_ = 0;
};

TEST_F(TlogOutput, LevelsAndSelectionDecideWhichTracesPass) {
  EXPECT_EQ(tlogGlobal.traceOn, 0);
  EXPECT_EQ(tlog_test(1, ":vivar_open:", 1), 0);

  tlog_set_level(1, 20, nullptr);
  EXPECT_NE(tlogGlobal.traceOn, 0);
  EXPECT_NE(tlog_test(1, ":vivar_open:", 20), 0);
  EXPECT_EQ(tlog_test(1, ":vivar_open:", 21), 0);
  EXPECT_EQ(tlog_test(2, ":vivar_open:", 1), 0) << "modules are independent";

  // The level of 50 would let a trace at 10 through, so in the next four checks the selection
  // alone decides.
  tlog_set_level(1, 50, "vivar_open:vivar_read");
  EXPECT_NE(tlog_test(1, ":vivar_open:", 10), 0);
  EXPECT_NE(tlog_test(1, ":vivar_read:", 10), 0);
  EXPECT_EQ(tlog_test(1, ":vivar_write:", 10), 0);
  EXPECT_EQ(tlog_test(1, ":vivar_:", 10), 0) << "a selection matches whole names";

  tlog_set_level(1, 0, nullptr);
  EXPECT_EQ(tlogGlobal.traceOn, 0);
  EXPECT_EQ(tlog_test(99, ":x:", 0), 0);
  tlog_set_level(-1, 5, nullptr);  // ignored, no crash
}

TEST_F(TlogOutput, MessagesWarningsAndTextDumpsPrintUntested) {
  tlog_message("vivar_new: Error - %s\n", "too many");
  tlog_warning("vivar_close: Warning - VIVAR %d not active\n", 3);
  // 0x1B prints as ^[ because 0x1B + 0x40 is the code of '['; 0x20AC is above 0x7F and prints as
  // hex.
  const uint16_t units[] = {'a', 0x1B, 0x20AC, 'b'};
  tlog_unichar(units, 4);
  EXPECT_EQ(text(), std::string("vivar_new: Error - too many\n"
                                "vivar_close: Warning - VIVAR 3 not active\n"
                                "a^[&#20ac;b"));
}

TEST(TlogEnvironment, DebugVariableRule) {
  struct Case {
    const char* value;
    int level;
    const char* selection;
  } cases[] = {
      {nullptr, 8, nullptr}, {"1", 98, nullptr}, {"", 8, ""}, {"vivar_read", 8, "vivar_read"}};
  for (const Case& c : cases) {
    // Neither start value is an expected result, so an output left unset fails the case.
    int level = -1;
    const char* selection = "unset";
    tlog_level_from_env(c.value, &level, &selection);
    EXPECT_EQ(level, c.level) << (c.value ? c.value : "(null)");
    if (c.selection)
      EXPECT_STREQ(selection, c.selection);
    else
      EXPECT_EQ(selection, nullptr);
  }
}

}  // namespace
