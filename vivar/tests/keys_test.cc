// Programs that read single keys: keys reach them at once, and a program
// that draws on the screen without the alternate screen gets screen mode
// for as long as it reads single keys.
#include <stdio.h>
#include <unistd.h>

#include <chrono>

#include "shellFixture.h"
#include "ttyModes.h"

namespace {

using namespace vivartest;

// The tests share one log, seen_. The waiting helpers read until a condition holds, and those that
// search for text look at the last piece only, so a text must arrive within one piece to be found.
class Keys : public Shell {
 protected:
  // Reads until `ready()` holds, keeping every piece in `seen_`.
  bool read_while_not(int index, const std::function<bool()>& ready, int limit_ms = 10000) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limit_ms);
    while (!ready()) {
      if (std::chrono::steady_clock::now() > end) return false;
      // Short waits let the condition be checked again even when no output comes. A result of -3
      // is not taken as the end; other negative ones are.
      Piece p = read_piece(index, 20);
      if (p.result < 0 && p.result != -3) return false;
      if (p.ops) seen_.push_back(p);
    }
    return true;
  }
  bool program_reads_single_keys(int index) {
    return read_while_not(index, [&] { return vivarTtyReadsSingleKeys(record(index)) == 1; });
  }
  bool prompt_back(int index) {
    return read_while_not(index, [&] {
      return !seen_.empty() && has(seen_.back(), VIVAR_OP_PROMPT) &&
             record(index)->output.outputMode == VIVAR_OUTPUT_LINE;
    });
  }
  bool text_seen(int index, const std::string& text) {
    return read_while_not(index, [&] {
      return !seen_.empty() && seen_.back().ascii().find(text) != std::string::npos;
    });
  }
  std::string numbered_file(int lines) {
    char path[] = "/tmp/vivar-keys-XXXXXX";
    int fd = mkstemp(path);
    std::string text;
    for (int i = 1; i <= lines; ++i) text += "row-" + std::to_string(i) + "\n";
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    // Remembered here so that TearDown removes the file even when a test stops at a failed
    // assertion.
    files_.push_back(path);
    return path;
  }
  void TearDown() override {
    for (const std::string& f : files_) unlink(f.c_str());
    Shell::TearDown();
  }
  std::vector<Piece> seen_;
  std::vector<std::string> files_;
};

TEST_F(Keys, ReadOfOneKeyTakesItWithoutEnter) {
  if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no bash";
  int index = ready_shell("/bin/bash");
  // The typed line contains got-$k, so got-z can only come from the command's own output.
  ASSERT_EQ(type(index, "read -n1 k; echo; echo \"got-$k\"\n"), 0);
  // Without this wait the key could arrive while the shell is still starting the command and be
  // taken as line input.
  ASSERT_TRUE(program_reads_single_keys(index)) << describe(seen_);
  ASSERT_EQ(type(index, "z"), 0);
  EXPECT_TRUE(text_seen(index, "got-z")) << describe(seen_);
}

TEST_F(Keys, PagerWithoutTheAlternateScreenTakesSpaceAndQ) {
  if (access("/usr/bin/less", X_OK) != 0) GTEST_SKIP() << "no less";
  std::string file = numbered_file(200);
  int index = ready_shell("/bin/sh");
  ASSERT_EQ(type(index, "less -X " + file + "\n"), 0);
  ASSERT_TRUE(text_seen(index, "row-20")) << describe(seen_);
  ASSERT_TRUE(program_reads_single_keys(index));
  // No Enter follows either key, so the new page and the returned prompt show that each arrived by
  // itself.
  ASSERT_EQ(type(index, " "), 0);
  EXPECT_TRUE(text_seen(index, "row-40")) << describe(seen_);
  ASSERT_EQ(type(index, "q"), 0);
  EXPECT_TRUE(prompt_back(index)) << describe(seen_);
}

TEST_F(Keys, ScreenProgramWithoutTheAlternateScreenGetsScreenModeUntilItEnds) {
  if (access("/usr/bin/top", X_OK) != 0) GTEST_SKIP() << "no top";
  int index = ready_shell("/bin/sh");
  ASSERT_EQ(type(index, "top -d 0.5\n"), 0);
  ASSERT_TRUE(read_while_not(index, [&] {
    return !seen_.empty() && has(seen_.back(), VIVAR_OP_SCREEN | VIVAR_OP_OUTPUT) &&
           seen_.back().ascii().find("top") == 0;
  })) << describe(seen_);
  // Rows are counted from the bottom, so the top one is nRows - 1.
  EXPECT_EQ(seen_.back().row, record(index)->nRows - 1) << "its first line is the top row";
  ASSERT_EQ(type(index, "q"), 0);
  EXPECT_TRUE(prompt_back(index)) << describe(seen_);
}

TEST_F(Keys, LineEditingStaysWithShellsAndClearDoesNotStartAScreen) {
  for (const char* shell : shells()) {
    SCOPED_TRACE(shell);
    int index = ready_shell(shell);
    // The shell turns cle$((1+1))ared into cle2ared, so the echoed command line cannot satisfy the
    // search.
    ASSERT_EQ(type(index, "clear; echo cle$((1+1))ared\n"), 0);
    EXPECT_TRUE(text_seen(index, "cle2ared")) << describe(seen_);
    for (const Piece& p : seen_) EXPECT_FALSE(p.ops & VIVAR_OP_SCREEN) << describe({p});
    // Typing at the prompt is still edited here and shown as an input line.
    ASSERT_TRUE(prompt_back(index));
    ASSERT_EQ(type(index, "ech"), 0);
    EXPECT_TRUE(read_while_not(index, [&] {
      return has(seen_.back(), VIVAR_OP_INPUT) && seen_.back().ascii().find("ech") != std::string::npos;
    })) << describe(seen_);
    // Emptied so that pieces from this shell cannot satisfy the checks for the next one.
    seen_.clear();
    vivar_close(index);
  }
}

}  // namespace
