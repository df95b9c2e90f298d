// Entries when bash draws its prompt and line again (a recalled line
// entered, a window size change just before Enter) and when it writes on
// its own while it waits at its prompt (a trap, a job notice): real bash on
// a real pseudo-terminal, through the ZureVizu into the terminal's page.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "sessionHarness.h"

namespace {

using namespace vornixtest;

class RedrawTest : public SessionTest {
 protected:
  // The size bash sees changes now (it hears SIGWINCH).
  void ResizeTo(PRInt32 rows, PRInt32 cols) {
    terminal_->rows = rows;
    terminal_->cols = cols;
    ASSERT_EQ(session_->Resize(terminal_->zureVizu.get()), VO_OK);
  }
  // Entry `n` ran and the shell waits at an empty prompt right after it.
  bool RanAndIsIdle(int n, const std::string& output) {
    return OutputOf(n) == output && Current() == n + 1 && CommandOf(n + 1).empty() &&
           PromptOf(n + 1) == "$ ";
  }
  // Waits for the state `done` describes, lets late output arrive, and
  // says whether the state still holds.
  bool Reaches(const std::function<bool()>& done) {
    if (!WaitFor(done)) return false;
    Settle();
    return done();
  }
};

TEST_F(RedrawTest, ARecalledLineEnteredShowsItsOutputInItsOwnEntry) {
  StartShell();
  ASSERT_TRUE(RunCommand("echo first-line")) << Html();
  int recalled = Current();
  Type("\x1b[A");
  ASSERT_TRUE(WaitFor([&] { return CommandOf(recalled) == "echo first-line"; })) << Html();
  Type("\r");
  EXPECT_TRUE(Reaches([&] { return RanAndIsIdle(recalled, "first-line"); })) << Html();
  EXPECT_EQ(CommandOf(recalled), "echo first-line");
}

TEST_F(RedrawTest, AWindowSizeChangeJustBeforeEnterKeepsTheEntryTogether) {
  StartShell();
  int entry = Current();
  Type("stty size");
  ASSERT_TRUE(WaitFor([&] { return CommandOf(entry) == "stty size"; })) << Html();
  ResizeTo(20, 70);
  Type("\r");
  EXPECT_TRUE(Reaches([&] { return RanAndIsIdle(entry, "20 70"); })) << Html();
  EXPECT_EQ(CommandOf(entry), "stty size");
}

TEST_F(RedrawTest, WhatTheShellWritesAtItsIdlePromptIsOutputBeforeTheNextPrompt) {
  StartShell();
  ASSERT_TRUE(RunCommand("trap 'echo trapped' WINCH")) << Html();
  int idle = Current();
  ResizeTo(20, 70);
  EXPECT_TRUE(Reaches([&] { return RanAndIsIdle(idle, "trapped"); })) << Html();
  EXPECT_EQ(CommandOf(idle), "") << "the trap's line is no command line";
  // The shell still reads its line: the next command is an entry of its own.
  ASSERT_TRUE(RunCommand("echo after-trap")) << Html();
  EXPECT_EQ(CommandOf(idle + 1), "echo after-trap") << Html();
  EXPECT_EQ(OutputOf(idle + 1), "after-trap") << Html();

  // A job's notice, written as soon as the job ends.
  ASSERT_TRUE(RunCommand("trap - WINCH; set -b; sleep 0.2 &")) << Html();
  int waiting = Current();
  auto notice = [&] {
    std::string output = OutputOf(waiting);
    return output.rfind("[1]+", 0) == 0 && output.find("Done") != std::string::npos &&
           output.find("sleep 0.2") != std::string::npos && Current() == waiting + 1 &&
           CommandOf(waiting + 1).empty();
  };
  EXPECT_TRUE(Reaches(notice)) << Html();
  EXPECT_EQ(CommandOf(waiting), "");
  ASSERT_TRUE(RunCommand("echo after-job")) << Html();
  EXPECT_EQ(OutputOf(waiting + 1), "after-job") << Html();
}

// The same with the bytes bash wrote, read by the session in the parts
// given: a stand-in known to the terminal as bash writes exactly what the
// test gives it, with the line modes of bash at its prompt.
class ReplayedRedrawTest : public RedrawTest {
 protected:
  void SetUp() override {
    RedrawTest::SetUp();
    std::string bin = packageDir_ + "/replay";
    mkdir(bin.c_str(), 0700);
    fifo_ = bin + "/out";
    ASSERT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    std::string stand_in = bin + "/bash";
    std::ofstream(stand_in) << "#!/bin/sh\nstty raw -echo\nexec cat '" << fifo_ << "'\n";
    chmod(stand_in.c_str(), 0700);
    setenv("SHELL", stand_in.c_str(), 1);
    ASSERT_EQ(VO_NewZureVizuAux(terminal_->zureVizu.OutParam()), VO_OK);
    voString cookie;
    ASSERT_EQ(terminal_->zureVizu->OpenAux(nullptr, nullptr, nullptr, 0, -1, 24, 80, 0, 0,
                                           doc_.get(), terminal_.get(), cookie),
              VO_OK);
    writer_ = open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(writer_, 0);
    Emit({"\x1b[?2004h$ "});
    ASSERT_TRUE(WaitFor([&] { return PromptOf(Current()) == "$ "; })) << Html();
    Type("");
    Settle();
  }
  void TearDown() override {
    if (writer_ >= 0) close(writer_);
    RedrawTest::TearDown();
  }
  // Writes each part as the shell's output once the session has read the
  // one before.
  void Emit(const std::vector<std::string>& parts) {
    for (const std::string& part : parts) {
      int polls = terminal_->polls;
      ASSERT_EQ(write(writer_, part.data(), part.size()), static_cast<ssize_t>(part.size()));
      ASSERT_TRUE(WaitFor([&] { return terminal_->polls > polls; }));
      Settle();
    }
  }

  std::string fifo_;
  int writer_ = -1;
};

TEST_F(ReplayedRedrawTest, ARecalledLineEnteredWhileTheKilledLineIsDrawnAgain) {
  int entry = Current();
  Type("\x1b[A");
  Settle();
  Emit({"echo first-line"});
  ASSERT_EQ(CommandOf(entry), "echo first-line") << Html();
  Type("\r");
  Settle();
  Emit({"\r\x1b[C\x1b[C\x1b[K", "echo first-line\r\n\x1b[?2004l\r",
        "first-line\r\n\x1b[?2004h$ "});
  EXPECT_TRUE(RanAndIsIdle(entry, "first-line")) << Html();
  EXPECT_EQ(CommandOf(entry), "echo first-line");
}

TEST_F(ReplayedRedrawTest, AWindowSizeChangeWhileTheEnteredLineIsEchoed) {
  int entry = Current();
  Type("stty size\r");
  Settle();
  Emit({"stty size\r\x1b[K\r$ ", "stty size\r\n\x1b[?2004l\r20 70\r\n", "\x1b[?2004h$ "});
  EXPECT_TRUE(RanAndIsIdle(entry, "20 70")) << Html();
  EXPECT_EQ(CommandOf(entry), "stty size");
}

TEST_F(ReplayedRedrawTest, ATrapLineWrittenBehindThePromptDrawnAgain) {
  int entry = Current();
  Emit({"\r\x1b[K", "\r$", " ", "trap", "ped\r\n"});
  EXPECT_TRUE(RanAndIsIdle(entry, "trapped")) << Html();
  EXPECT_EQ(CommandOf(entry), "");
  Type("echo hi\r");
  Settle();
  Emit({"echo hi\r\n\x1b[?2004l\rhi\r\n\x1b[?2004h$ "});
  EXPECT_TRUE(RanAndIsIdle(entry + 1, "hi")) << Html();
  EXPECT_EQ(CommandOf(entry + 1), "echo hi");
}

TEST_F(ReplayedRedrawTest, ATrapLineWhileALineIsTypedLeavesTheTypedLineAtThePrompt) {
  int entry = Current();
  Type("echo ty");
  ASSERT_TRUE(WaitFor([&] { return CommandOf(entry) == "echo ty"; })) << Html();
  Emit({"\r\x1b[K\r$ trapped\r\n"});
  EXPECT_EQ(OutputOf(entry), "trapped") << Html();
  EXPECT_EQ(CommandOf(entry), "") << "never entered, it is no command of the trap's entry";
  EXPECT_EQ(Current(), entry + 1) << Html();
  EXPECT_EQ(CommandOf(entry + 1), "echo ty") << Html();
  Type("ped\r");
  Settle();
  Emit({"echo typed\r\n\x1b[?2004l\rtyped\r\n\x1b[?2004h$ "});
  EXPECT_TRUE(RanAndIsIdle(entry + 1, "typed")) << Html();
  EXPECT_EQ(CommandOf(entry + 1), "echo typed");
}

}  // namespace

// Output that looks like markup and comes in parts: while the session
// waits for the end of its line, the caret has a stand-in in the entry,
// which goes when the line is shown.
TEST_F(ReplayedRedrawTest, MarkupLikeOutputInPartsLeavesNothingElseInItsEntry) {
  int entry = Current();
  Type("echo '<b>x</b>'\r");
  Settle();
  Emit({"echo '<b>x</b>'\r\n\x1b[?2004l\r", "<b>x</b>", "\r\n", "\x1b[?2004h$ "});
  EXPECT_TRUE(RanAndIsIdle(entry, "<b>x</b>")) << Html();
  auto blocks = ElementChildren(ById(Id("output", entry)).get());
  ASSERT_EQ(blocks.size(), 1u) << Html();
  EXPECT_EQ(AttributeOf(blocks[0].get(), "class"), "stream");
}
