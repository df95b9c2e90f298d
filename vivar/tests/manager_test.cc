/*
 * Exercises the library's public calls on live child processes and compares return codes, exact
 * error text and the internal terminal record. A terminal goes through vivar_new for a slot,
 * vivar_open for the child, then writes and reads, then close, which keeps the slot, or delete,
 * which empties it. Writes become records in a pipe inside the terminal; a test either takes them
 * out raw or lets the child act on them and waits for the answer. Results of -1 stand for misuse
 * or failure and -2 for a terminal that is not active.
 */
#include <glib.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "inputPipe.h"
#include "terminalFixture.h"
#include "vivar/vivar.h"
#include "vivarManager.h"
#include "vivarRecords.h"

namespace {

using vivartest::contains;
using vivartest::arg;
using vivartest::read_until;
using vivartest::StderrCapture;
using vivartest::units;

const UNICHAR* const kPrompts = vivartest::kPromptChars;
const char kCookie[] = "vornix=0123456789a";


// In a process of its own (the test program run afresh), where nothing has
// initialised the library yet.
TEST(VivarBeforeInit, CallsFailUntilInitialised) {
  // A mere fork, as in the fast style, would inherit any initialisation done earlier in the
  // parent. Of the two vivar_init calls inside, the second also returns 0 and only prints its
  // warning, so all three messages are expected in call order.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        std::string text;
        bool failed_before;
        {
          StderrCapture capture;
          failed_before = vivar_new() == -1 &&
                          vivar_open(0, nullptr, nullptr, nullptr, kPrompts, 0, -1, 24, 80, 0, 0,
                                     nullptr, nullptr) == -1;
          bool initialised = vivar_init(0) == 0 && vivar_init(0) == 0;
          failed_before = failed_before && initialised;
          text = capture.text();
        }
        bool messages = text ==
                        "vivar_new: Error - call vivar_init() to initialize VIVAR library\n"
                        "vivar_open: Error - call vivar_init() to initialize VIVAR library\n"
                        "vivar_init: Warning - already initialized\n";
        fprintf(stderr, "%s", text.c_str());
        _exit(failed_before && messages ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

class Vivar : public vivartest::TerminalTest {
 protected:
  int write_text(int index, const std::string& text, int type = VIVAR_WRITE_PLAIN_INPUT) {
    std::vector<UNICHAR> u = units(text);
    return vivar_write(index, u.data(), static_cast<int>(u.size()), type);
  }
  // The records waiting in a terminal's input pipe, as (type, text) pairs.
  std::vector<std::pair<int, std::string>> drain_records(int index) {
    // Reads the pipe directly, so records taken here never reach the child.
    VivarTerminal* term = record(index);
    std::vector<unsigned char> bytes;
    unsigned char chunk[65536];
    for (int round = 0; round < 10000; ++round) {
      ssize_t n = read(term->inputPipeRead, chunk, sizeof chunk);
      if (n > 0) bytes.insert(bytes.end(), chunk, chunk + n);
      // Bytes that did not fit the pipe wait in the terminal. Reading has just made room, so they
      // are flushed into the pipe and read on the next round, even if this read came back empty;
      // stopping earlier would lose the end of a record.
      bool had_overflow = term->pipeOverflowBytes > 0;
      if (had_overflow) {
        vivarInputPipeFlush(term);
        continue;
      }
      if (n <= 0) break;
    }
    std::vector<std::pair<int, std::string>> records;
    size_t at = 0;
    // Each record is a length in units, a type, then the text at two bytes a unit: "ls" and a TAB
    // take 4 + 2 * 3 = 10 bytes. The final comparison of at with the total shows that no partial
    // header trails.
    while (at + 4 <= bytes.size()) {
      uint16_t header[2];
      memcpy(header, &bytes[at], 4);
      EXPECT_LE(at + 4 + 2 * header[0], bytes.size()) << "torn record";
      std::string text;
      for (int i = 0; i < header[0]; ++i) {
        UNICHAR u;
        memcpy(&u, &bytes[at + 4 + 2 * i], 2);
        text += static_cast<char>(u);
      }
      records.emplace_back(header[1], text);
      at += 4 + 2 * header[0];
    }
    EXPECT_EQ(at, bytes.size());
    return records;
  }
};

TEST_F(Vivar, TableHolds256AndReusesTheLowestFreeIndex) {
  std::vector<int> indexes;
  for (int i = 0; i < MAXTERM; ++i) indexes.push_back(create());
  for (int i = 0; i < MAXTERM; ++i) ASSERT_EQ(indexes[i], i);
  {
    StderrCapture capture;
    EXPECT_EQ(vivar_new(), -1);
    EXPECT_EQ(capture.text(),
              "vivar_new: Error - too many VIVARS; recompile with increased MAXTERM\n");
  }
  // Slot 200 is freed before 7, yet 7 is handed out first, because the lowest number wins.
  EXPECT_EQ(vivar_delete(200), 0);
  EXPECT_EQ(vivar_delete(7), 0);
  EXPECT_EQ(vivar_delete(7), 0) << "an empty slot deletes fine";
  EXPECT_EQ(vivar_new(), 7);
  EXPECT_EQ(vivar_new(), 200);
}

TEST_F(Vivar, FailedOpenLeavesTheSlotEmpty) {
  const UNICHAR empty[] = {0};
  std::vector<UNICHAR> long_set(300, '$');
  long_set.push_back(0);
  struct Case {
    const char* name;
    const UNICHAR* prompts;
    const char* cookie;
    int rows;
    const char* message;
  } cases[] = {
      {"empty prompt set", empty, kCookie, 24,
       "vivar_open: Error - prompt_regexp string too short/long\n"},
      {"prompt set too long", long_set.data(), kCookie, 24,
       "vivar_open: Error - prompt_regexp string too short/long\n"},
      {"cookie with a quote", kPrompts, "vornix=1'; rm -rf ~; '", 24,
       "vivar_open: Error - cookie may only hold lower-case letters, digits and '='\n"},
      {"cookie with a space", kPrompts, "vornix 1", 24,
       "vivar_open: Error - cookie may only hold lower-case letters, digits and '='\n"},
      {"cookie with a semicolon", kPrompts, "a;b", 24,
       "vivar_open: Error - cookie may only hold lower-case letters, digits and '='\n"},
      {"cookie with a newline", kPrompts, "vornix=1\nreboot", 24,
       "vivar_open: Error - cookie may only hold lower-case letters, digits and '='\n"},
      {"more rows than the screen keeps", kPrompts, kCookie, VIVAR_MAX_ROWS + 1,
       "vivar_open: Error - terminal size 1025x80 out of range\n"},
  };
  for (const Case& c : cases) {
    int index = vivar_new();
    ASSERT_GE(index, 0);
    StderrCapture capture;
    EXPECT_EQ(vivar_open(index, nullptr, c.cookie, nullptr, c.prompts, 0, -1, c.rows, 80, 0, 0,
                         nullptr, nullptr),
              -1)
        << c.name;
    // A failed open clears the slot itself. The caller must call vivar_new again before another
    // attempt, which the second open shows with a second message.
    EXPECT_EQ(vivarGlobal.terminals[index], nullptr) << c.name;
    EXPECT_EQ(vivar_open(index, nullptr, nullptr, nullptr, kPrompts, 0, -1, 24, 80, 0, 0, nullptr,
                         nullptr),
              -1);
    std::string expected = std::string(c.message) + "vivar_open: Error - VIVAR " +
                           std::to_string(index) + " not created using vivar_new\n";
    EXPECT_EQ(capture.text(), expected) << c.name;
  }
}

TEST_F(Vivar, OpenOfAnOpenTerminalFailsWithoutDisturbingIt) {
  int index = open_terminal(nullptr);
  {
    StderrCapture capture;
    EXPECT_EQ(vivar_open(index, nullptr, nullptr, nullptr, kPrompts, 0, -1, 24, 80, 0, 0, nullptr,
                         nullptr),
              -1);
    EXPECT_EQ(capture.text(),
              "vivar_open: Error - VIVAR " + std::to_string(index) + " is already open\n");
  }
  // The shell computes $((1+1)), so "still-2" cannot match the echo of the typed command; only
  // output of the running shell contains it. Other tests here use the same trick.
  ASSERT_EQ(write_text(index, "echo still-$((1+1))\n"), 0);
  EXPECT_NE(read_until(index, contains("still-2")).text.find("still-2"), std::string::npos);
}

TEST_F(Vivar, ErrorLinesOfTheCommonChecks) {
  // Two kinds of inactive terminal are needed: one with a record that was never opened and one
  // whose slot is empty. They differ at close, where the first is an error and the second
  // succeeds.
  int created = create();
  int empty = create();
  vivar_delete(empty);
  UNICHAR buf[8];
  unsigned short style[8];
  // Nonzero starting values make it visible that a failing read sets all six to 0.
  int ops = 7, vals = 7, row = 7, col = 7, crow = 7, ccol = 7;
  StderrCapture capture;
  for (int bad : {-1, MAXTERM}) {
    EXPECT_EQ(
        vivar_open(bad, nullptr, nullptr, nullptr, kPrompts, 0, -1, 24, 80, 0, 0, nullptr, nullptr),
        -1);
    EXPECT_EQ(vivar_close(bad), -1);
    EXPECT_EQ(vivar_delete(bad), -1);
    EXPECT_EQ(vivar_setecho(bad, 1), -1);
    EXPECT_EQ(vivar_resize(bad, 10, 10), -1);
    EXPECT_EQ(vivar_setcursor(bad, 0, 0), -1);
    EXPECT_EQ(vivar_write(bad, buf, 0, 0), -1);
    EXPECT_EQ(vivar_read(bad, 0, buf, 8, style, &ops, &vals, &row, &col, &crow, &ccol), -1);
  }
  EXPECT_EQ(vivar_setecho(empty, 1), -2);
  EXPECT_EQ(vivar_resize(empty, 10, 10), -2);
  EXPECT_EQ(vivar_setcursor(empty, 0, 0), -2);
  EXPECT_EQ(vivar_write(empty, buf, 0, 0), -2);
  EXPECT_EQ(vivar_read(empty, 0, buf, 8, style, &ops, &vals, &row, &col, &crow, &ccol), -2);
  EXPECT_EQ(ops | vals | row | col | crow | ccol, 0) << "all six out-values are 0 on -2";
  // A created but unopened terminal is inactive too, without a warning.
  EXPECT_EQ(vivar_write(created, buf, 0, 0), -2);
  EXPECT_EQ(vivar_close(created), -1);
  EXPECT_EQ(vivar_close(empty), 0);

  std::string expected;
  for (int bad : {-1, MAXTERM})
    for (const char* fn : {"vivar_open", "vivar_close", "vivar_delete", "vivar_setecho",
                           "vivar_resize", "vivar_setcursor", "vivar_write", "vivar_read"})
      expected +=
          std::string(fn) + ": Error - VIVAR index " + std::to_string(bad) + " out of range\n";
  for (const char* fn :
       {"vivar_setecho", "vivar_resize", "vivar_setcursor", "vivar_write", "vivar_read"})
    expected += std::string(fn) + ": Warning - VIVAR " + std::to_string(empty) + " not active\n";
  expected += "vivar_close: Error - VIVAR " + std::to_string(created) + " not opened\n";
  EXPECT_EQ(capture.text(), expected);
}

TEST_F(Vivar, ProcessTypeFromTheProgramName) {
  struct Case {
    const char* program;
    int type;
  } cases[] = {{"/bin/sh", VIVAR_SHELL_SH},
               {"ksh", VIVAR_SHELL_KSH},
               {"/usr/local/bin/bash", VIVAR_SHELL_BASH},
               {"csh", VIVAR_SHELL_CSH},
               {"/bin/tcsh", VIVAR_SHELL_TCSH},
               {"bash2", VIVAR_SHELL_UNKNOWN},
               {"-sh", VIVAR_SHELL_UNKNOWN},
               {"/bin/", VIVAR_SHELL_UNKNOWN},
               {"/usr/bin/env", VIVAR_SHELL_UNKNOWN}};
  // Only the part behind the last slash counts and it must match in full, so bash2 and the login
  // form -sh stay unknown, as does /bin/, where nothing follows the slash.
  for (const Case& c : cases) EXPECT_EQ(vivarDetectProcessType(c.program), c.type) << c.program;
}

TEST_F(Vivar, OnlyTheCallersInitCommandIsQueuedAtOpen) {
  std::string long_init(256, 'x');
  std::string long_cookie = std::string("vornix=") + std::string(57, 'a');  // 64 characters
  char* sh[] = {arg("/bin/sh"), arg("-i"), nullptr};
  char* csh[] = {arg("/bin/csh"), nullptr};
  // An overlong cookie is cut and the open goes on with it, 64 characters becoming 63, while an
  // overlong init command is dropped whole. Both print a warning and still return 0.
  struct Case {
    const char* name;
    char** argv;
    int type;
    const char* cookie;
    const char* init;
    std::vector<std::string> queued;
    std::string cookie_kept;
    std::string messages;
  } cases[] = {
      {"bourne shell", sh, -1, kCookie, "echo hi", {"echo hi"}, kCookie, ""},
      {"c shell", csh, VIVAR_SHELL_CSH, kCookie, nullptr, {}, kCookie, ""},
      {"no cookie", sh, -1, nullptr, nullptr, {}, "", ""},
      {"long cookie cut to 63", sh, -1, long_cookie.c_str(), nullptr, {}, long_cookie.substr(0, 63),
       "vivar_open: Warning - cookie string truncated\n"},
      {"long init command dropped", sh, -1, kCookie, long_init.c_str(), {}, kCookie,
       "vivar_open: Warning - user init command too long\n"},
  };
  for (const Case& c : cases) {
    int index = create();
    StderrCapture capture;
    // The C shell may not be installed: the child's exec failure does not
    // matter here, only what is queued for it.
    ASSERT_EQ(vivar_open(index, c.argv, c.cookie, c.init, kPrompts, 0, c.type, 24, 80, 0, 0,
                         nullptr, nullptr),
              0)
        << c.name;
    EXPECT_EQ(capture.text(), c.messages) << c.name;
    VivarTerminal* term = record(index);
    std::vector<std::string> queued;
    for (int i = term->shellInitCount - 1; i >= 0; --i) queued.push_back(term->shellInitStr[i]);
    EXPECT_EQ(queued, c.queued) << c.name;
    EXPECT_EQ(term->cookie, c.cookie_kept) << c.name;
    vivar_close(index);
  }
}

TEST_F(Vivar, CookieIsInTheShellsEnvironmentAndTheInitCommandIsTypedAfterItsFirstOutput) {
  for (const char* shell : {"/bin/sh", "/bin/bash"}) {
    if (access(shell, X_OK) != 0) continue;
    // Interactive, without start-up files of the machine's user.
    char* argv[] = {arg(shell), arg(strstr(shell, "bash") ? "--norc" : "-i"), arg("-i"), nullptr};
    // The init line prints 6*7 and the length of the cookie, which has 18 characters. The typed
    // text holds only the expressions, so 42-18 shows both that the shell ran the line and that
    // the cookie was already in its environment.
    int index = open_with_init(argv, 0, kCookie, "echo init-ran-$((6*7))-${#VIVAR_COOKIE}\n");
    EXPECT_EQ(record(index)->processType,
              strstr(shell, "bash") ? VIVAR_SHELL_BASH : VIVAR_SHELL_SH);
    // Nothing is typed before the shell has said something.
    EXPECT_EQ(record(index)->shellInitCount, 1);
    auto r = read_until(index, contains("init-ran-42-18"), 10000);
    ASSERT_NE(r.text.find("init-ran-42-18"), std::string::npos) << shell << ": " << r.text;
    // The count falls from 1 to 0 once output has been read and the line was handed over.
    EXPECT_EQ(record(index)->shellInitCount, 0);
    ASSERT_EQ(write_text(index, "echo \"cookie:$VIVAR_COOKIE:\"\n"), 0);
    auto seen = read_until(index, contains("cookie:vornix=0123456789a:"), 10000);
    EXPECT_NE(seen.text.find("cookie:vornix=0123456789a:"), std::string::npos)
        << shell << ": " << seen.text;
    vivar_close(index);
  }
}

TEST_F(Vivar, WriteSplitsPlainDataAtControlCharacters) {
  char* cat[] = {arg("/bin/cat"), nullptr};
  int index = open_terminal(cat, VIVAR_OPT_NOPTY);
  // A record ends behind a control character such as TAB, line feed or ^C, but ESC opens a new
  // one, because the characters after it belong to its sequence: "ab", ESC, "[Ac" gives "ab" and
  // then ESC with "[Ac". Plain output is cut the same way at CR and LF, so each ends a record of
  // its own. XML text is kept whole, and an empty write succeeds without queuing anything.
  struct Case {
    std::string text;
    int type;
    std::vector<std::pair<int, std::string>> records;
  } cases[] = {
      {"ls\tx\n", VIVAR_WRITE_PLAIN_INPUT, {{0, "ls\t"}, {0, "x\n"}}},
      {"\x1b[A", VIVAR_WRITE_PLAIN_INPUT, {{0, "\x1b[A"}}},
      {"ab\x1b[Ac", VIVAR_WRITE_PLAIN_INPUT, {{0, "ab"}, {0, "\x1b[Ac"}}},
      {"\x03\x03z", VIVAR_WRITE_PLAIN_INPUT, {{0, "\x03"}, {0, "\x03"}, {0, "z"}}},
      {"out\r\nput", VIVAR_WRITE_PLAIN_OUTPUT, {{2, "out\r"}, {2, "\n"}, {2, "put"}}},
      {"a\tb\nc", VIVAR_WRITE_XML_INPUT, {{1, "a\tb\nc"}}},
      {"", VIVAR_WRITE_PLAIN_INPUT, {}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(write_text(index, c.text, c.type), 0);
    EXPECT_EQ(drain_records(index), c.records);
  }
  // Long runs are cut at 4095 characters, and a whole 4095-unit record
  // (4 + 8190 bytes) fits the 8196-byte input buffer.
  ASSERT_EQ(write_text(index, std::string(10000, 'q')), 0);
  // 10000 is 4095 + 4095 + 1810, so the last record holds the remainder.
  auto records = drain_records(index);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0].second.size(), 4095u);
  EXPECT_EQ(records[1].second.size(), 4095u);
  EXPECT_EQ(records[2].second.size(), 1810u);
  static_assert(4 + 2 * 4095 <= sizeof(VivarInput::inputBuf), "a whole record fits");
}

TEST_F(Vivar, TheLibrarysOwnRecordTypesAreRefusedByWriteAndQueueNothing) {
  char* cat[] = {arg("/bin/cat"), nullptr};
  int index = open_terminal(cat, VIVAR_OPT_NOPTY);
  const struct {
    int type;
    const char* message;
  } cases[] = {
      {VIVAR_RECORD_PASTE_BEGIN, "is for vivar_paste only"},
      {VIVAR_RECORD_PASTE_TEXT, "is for vivar_paste only"},
      {VIVAR_RECORD_PASTE_END, "is for vivar_paste only"},
      {VIVAR_RECORD_INIT_LINE, "is for the init command only"},
  };
  for (const auto& c : cases) {
    StderrCapture capture;
    EXPECT_EQ(write_text(index, "touch x\n", c.type), -1) << c.type;
    EXPECT_NE(capture.text().find(c.message), std::string::npos) << c.type << ": " << capture.text();
  }
  // Checked once after all the refusals: had one of them queued even a header, a record would turn
  // up here.
  EXPECT_TRUE(drain_records(index).empty());
}

TEST_F(Vivar, FullInputPipeIsAnErrorNotAHangAndNoRecordIsTorn) {
  char* cat[] = {arg("/bin/cat"), nullptr};
  int index = open_terminal(cat, VIVAR_OPT_NOPTY);
  // One record takes 4 + 2 * 3001 = 6006 bytes. That is more than the 4096 bytes Linux writes to a
  // pipe as one unit, so a nearly full pipe can accept just part of a record, the situation in
  // which a torn one could arise.
  std::string chunk(3001, 'w');
  int written = 0;
  StderrCapture capture;
  int result = 0;
  for (int i = 0; i < 100000 && result == 0; ++i) {
    result = write_text(index, chunk, VIVAR_WRITE_XML_INPUT);
    if (result == 0) ++written;
  }
  EXPECT_EQ(result, -1);
  EXPECT_EQ(capture.text(), "vivar_write: Error in writing to input pipe buffer\n");
  auto records = drain_records(index);
  // The refused write must leave no fragment behind, or the count and the sizes would not match.
  EXPECT_EQ(static_cast<int>(records.size()), written) << "every accepted record arrives whole";
  for (const auto& r : records) EXPECT_EQ(r.second.size(), chunk.size());
  EXPECT_EQ(write_text(index, "after\n"), 0) << "writing works again once drained";
}

TEST_F(Vivar, ResizeReachesTheChild) {
  int index = open_terminal(nullptr);
  EXPECT_EQ(vivar_resize(index, 24, 80), 0);
  EXPECT_EQ(vivar_resize(index, 0, 80), -1);
  {
    StderrCapture capture;
    EXPECT_EQ(vivar_resize(index, VIVAR_MAX_ROWS + 1, 80), -1);
    EXPECT_EQ(capture.text(), "vivar_resize: Error - terminal size 1025x80 out of range\n");
  }
  EXPECT_EQ(vivar_resize(index, 40, 100), 0);
  EXPECT_EQ(record(index)->nRows, 40);
  // stty asks the child's own terminal for its size, so the answer 40 100 shows that the resize
  // went beyond the record.
  ASSERT_EQ(write_text(index, "stty size\n"), 0);
  EXPECT_NE(read_until(index, contains("40 100")).text.find("40 100"), std::string::npos);
  EXPECT_EQ(vivar_setcursor(index, 3, 3), 0);
}

TEST_F(Vivar, InputIsHiddenWhileTheProgramReadsWithEchoOffOrEchoIsTurnedOff) {
  int index = open_terminal(nullptr);
  // Waiting for the shell's answer makes sure it has finished starting up before the echo state is
  // looked at.
  ASSERT_EQ(write_text(index, "echo rea$((1+1))dy\n"), 0);
  read_until(index, contains("rea2dy"));
  EXPECT_EQ(vivar_input_hidden(index), 0);

  // The marks are printed after the change they announce: ask2 appears once echo is off and do5ne
  // once it is on again, so neither check can run too early.
  ASSERT_EQ(write_text(index, "stty -echo; echo ask$((1+1)); read secret; stty echo; echo do$((2+3))ne\n"), 0);
  read_until(index, contains("ask2"));
  EXPECT_EQ(vivar_input_hidden(index), 1);
  ASSERT_EQ(write_text(index, "hunter2\n"), 0);
  read_until(index, contains("do5ne"));
  EXPECT_EQ(vivar_input_hidden(index), 0);

  // Hiding by request works without the program turning echo off; either cause is enough.
  EXPECT_EQ(vivar_setecho(index, 0), 0);
  EXPECT_EQ(vivar_input_hidden(index), 1);
  EXPECT_EQ(vivar_setecho(index, 1), 0);
  EXPECT_EQ(vivar_input_hidden(index), 0);
}

TEST_F(Vivar, CloseLeavesNoChildAndNoDescriptorAndTheTerminalCanReopen) {
  // The fixture checks descriptors and children after the test.
  int index = open_terminal(nullptr, VIVAR_OPT_STDERR);
  EXPECT_EQ(record(index)->output.nfds, 3);
  ASSERT_EQ(write_text(index, "sleep 30 &\n"), 0);
  read_until(index, contains("sleep 30 &"));
  pid_t pid = record(index)->pty.pid;
  EXPECT_EQ(vivar_close(index), 0);
  // Signal 0 only tests whether the process exists. A zombie still exists, so -1 shows that close
  // has also collected the child.
  EXPECT_EQ(kill(pid, 0), -1);
  // Close keeps the slot, so the same index opens again without vivar_new, this time on pipes.
  EXPECT_EQ(vivar_open(index, nullptr, nullptr, nullptr, kPrompts, VIVAR_OPT_NOPTY, -1, 24, 80, 0,
                       0, nullptr, nullptr),
            0);
  EXPECT_EQ(record(index)->usesPty, 0);
  // Deleting an open terminal works without a close before it and empties the slot, whereas
  // vivar_close_all below leaves both records in place.
  EXPECT_EQ(vivar_delete(index), 0);
  EXPECT_EQ(vivarGlobal.terminals[index], nullptr);
  {
    int a = open_terminal(nullptr);
    int b = open_terminal(nullptr, VIVAR_OPT_NOPTY | VIVAR_OPT_STDERR);
    (void)a, (void)b;
    vivar_close_all();
    EXPECT_EQ(record(a)->opened, 0);
    EXPECT_EQ(record(b)->opened, 0);
  }
}

TEST_F(Vivar, ReadAfterCloseOrChildExitReturnsMinusTwo) {
  char* short_lived[] = {arg("/bin/sh"), arg("-c"), arg("echo bye"), nullptr};
  int index = open_terminal(short_lived, 0, nullptr);
  // The condition is never true, so reading goes on until the child ends or the time limit passes.
  auto r = read_until(
      index, [](const std::string&) { return false; }, 5000);
  EXPECT_NE(r.text.find("bye"), std::string::npos);
  EXPECT_EQ(r.last, -2) << "the read that notices the end returns -2";
  UNICHAR buf[8];
  unsigned short style[8];
  int ops = 1, vals = 1, row = 1, col = 1, crow = 1, ccol = 1;
  EXPECT_EQ(vivar_read(index, 0, buf, 8, style, &ops, &vals, &row, &col, &crow, &ccol), -2);
  EXPECT_EQ(ops | vals | row | col | crow | ccol, 0);
  EXPECT_EQ(vivar_write(index, buf, 0, 0), -2) << "a suspended terminal is inactive";
  // The child's end alone does not release the terminal: close is still due and succeeds, and
  // reads return -2 both before and after it.
  EXPECT_EQ(vivar_close(index), 0);
  EXPECT_EQ(vivar_read(index, 0, buf, 8, style, &ops, &vals, &row, &col, &crow, &ccol), -2);
}

TEST_F(Vivar, CommandThatCannotStartReportsItsErrorAsTerminalOutput) {
  char* missing[] = {arg("/no/such/program"), nullptr};
  struct Case {
    int options;
    const char* line;
  } cases[] = {
      {0, "Error in executing command /no/such/program"},
      {VIVAR_OPT_NOPTY, "vivarCreateProcess: Error in executing command /no/such/program"}};
  for (const Case& c : cases) {
    // Opening succeeds because the command is started in the child process, too late for the
    // caller to get an error code. The message therefore arrives as output, followed by -2.
    int index = open_terminal(missing, c.options);
    auto r = read_until(
        index, [](const std::string&) { return false; }, 5000);
    EXPECT_NE(r.text.find(c.line), std::string::npos) << r.text;
    EXPECT_EQ(r.last, -2);
    vivar_close(index);
  }
}

TEST_F(Vivar, PipesWithSeparateStandardError) {
  // The child waits in read until the test writes, so nothing is printed early. The two outputs
  // travel through separate pipes with no fixed order, so the condition below waits for both.
  char* argv[] = {arg("/bin/sh"), arg("-c"), arg("read x; echo out-$x; echo err-$x 1>&2"), nullptr};
  int index = open_terminal(argv, VIVAR_OPT_NOPTY | VIVAR_OPT_STDERR, nullptr,
                            VIVAR_SHELL_UNKNOWN);
  EXPECT_EQ(record(index)->output.nfds, 3);
  ASSERT_EQ(write_text(index, "v\n"), 0);
  auto r = read_until(index, [](const std::string& t) {
    return t.find("out-v") != std::string::npos && t.find("err-v") != std::string::npos;
  });
  EXPECT_NE(r.text.find("out-v"), std::string::npos) << r.text;
  EXPECT_NE(r.text.find("err-v"), std::string::npos) << r.text;
}

TEST_F(Vivar, CharacterOutsideUcs2ArrivesAsReplacementCharacter) {
  // The four octal bytes are one UTF-8 character. A four-byte sequence encodes a value above
  // 0xFFFF, which a 16-bit UNICHAR cannot hold, so exactly one U+FFFD has to stand between a and
  // b. The sleep keeps the child alive while its output is read.
  char* argv[] = {arg("/bin/sh"), arg("-c"), arg("printf 'a\\360\\237\\230\\200b\\n'; sleep 1"),
                  nullptr};
  int index = open_terminal(argv, 0, nullptr);
  UNICHAR buf[64];
  unsigned short style[64];
  std::u16string text;
  for (int i = 0; i < 100 && text.find(u"b") == std::u16string::npos; ++i) {
    int ops, vals, row, col, crow, ccol;
    int n = vivar_read(index, 50, buf, 64, style, &ops, &vals, &row, &col, &crow, &ccol);
    if (n < 0) break;
    text += vivartest::u16(buf, n);
  }
  EXPECT_NE(text.find(u"a\ufffdb"), std::u16string::npos);
}

TEST_F(Vivar, DeleteOfABusyTerminalKeepsIt) {
  int index = open_terminal(nullptr);
  VivarTerminal* term = record(index);
  term->controlLocked = 1;  // as while another caller opens or closes it
  {
    StderrCapture capture;
    EXPECT_EQ(vivar_delete(index), -1);
    EXPECT_EQ(vivar_close(index), -1);
    EXPECT_EQ(capture.text(),
              "vivar_delete: Error - MUTEX mutex already locked\n"
              "vivar_close: Error - MUTEX mutex already locked\n");
  }
  EXPECT_EQ(record(index), term) << "still in its slot, nothing leaked";
  // The flag has to be cleared by hand, since no other caller exists to release it, or this delete
  // would be refused too.
  term->controlLocked = 0;
  EXPECT_EQ(vivar_delete(index), 0);
}

TEST_F(Vivar, SecondReaderFailsInsteadOfWaiting) {
  int index = open_terminal(nullptr);
  record(index)->readLocked = 1;
  UNICHAR buf[8];
  unsigned short style[8];
  int ops, vals, row, col, crow, ccol;
  StderrCapture capture;
  EXPECT_EQ(vivar_read(index, 0, buf, 8, style, &ops, &vals, &row, &col, &crow, &ccol), -1);
  EXPECT_EQ(capture.text(), "vivar_read: Error - MUTEX mutex already locked\n");
  record(index)->readLocked = 0;
}

// Handed to vivar_open as a plain pointer, so it must outlive the open terminal. Text is gathered
// across calls because one answer may be spread over several events.
struct CallbackState {
  int index;
  int calls = 0;
  std::string text;
};

// Like the terminal component: read until a call brings no news, since
// output already taken from the descriptor raises no further event.
void on_input(void* data, int /*fd*/, int condition) {
  auto* state = static_cast<CallbackState*>(data);
  state->calls++;
  EXPECT_NE(condition & VIVAR_INPUT_READ, 0);
  UNICHAR buf[256];
  unsigned short style[256];
  for (int i = 0; i < 10000; ++i) {
    int ops = 0, vals, row, col, crow, ccol;
    int n = vivar_read(state->index, 0, buf, 256, style, &ops, &vals, &row, &col, &crow, &ccol);
    if (n > 0) state->text += vivartest::ascii(buf, n);
    // The loop judges by ops rather than by the character count, so news that carries no
    // characters does not end it. The timeout of 0 above keeps the main loop from being blocked.
    if (n < 0 || ops == 0) break;
  }
}

TEST_F(Vivar, InputCallbackRunsFromTheMainLoopAndGoesAwayAtClose) {
  CallbackState state;
  state.index = create();
  ASSERT_EQ(vivar_open(state.index, nullptr, nullptr, nullptr, kPrompts, 0, -1, 24, 80, 0, 0,
                       on_input, &state),
            0);
  // Copied before the close, because the ids are looked up afterwards. Two sources exist; the
  // third stays 0, as this terminal was opened without separate standard error.
  int tags[3];
  memcpy(tags, record(state.index)->output.callbackTags, sizeof tags);
  EXPECT_GT(tags[0], 0);
  EXPECT_GT(tags[1], 0);
  EXPECT_EQ(tags[2], 0);
  ASSERT_EQ(write_text(state.index, "echo via-$((1+1))-callback\n"), 0);
  gint64 deadline = g_get_monotonic_time() + 10 * G_USEC_PER_SEC;
  // The iteration does not block, and 5 ms of sleep follow when nothing was pending, so the
  // deadline is checked even if no event comes.
  while (state.text.find("via-2-callback") == std::string::npos &&
         g_get_monotonic_time() < deadline)
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(5000);
  EXPECT_NE(state.text.find("via-2-callback"), std::string::npos) << state.text;
  EXPECT_GT(state.calls, 0);
  vivar_close(state.index);
  // A source left behind could later call on_input with a pointer to a local variable of this
  // test.
  for (int tag : {tags[0], tags[1]})
    EXPECT_EQ(g_main_context_find_source_by_id(nullptr, tag), nullptr);
}

}  // namespace
