// A line editor draws its prompt and line again (after a kill of its line,
// after a change of the window size), and a shell writes at its idle prompt
// (a trap, a job notice). Under load the terminal's reads break anywhere in
// those bytes: what the caller is given must not depend on where.
#include <functional>

#include "replayFixture.h"
#include "shellFixture.h"
#include "ttyModes.h"

namespace {

using namespace vivartest;

// What the caller was given, as the user sees it: "L:" a line that ended,
// "PL:" one that ended behind a prompt, "P:" a prompt with what stands
// behind it on a line not ended yet (given again unchanged, it counts
// once). Text of an unfinished line that is no prompt is kept apart.
struct Seen {
  std::vector<std::string> lines;
  std::vector<std::string> partial;
};

Seen seen(const std::vector<Piece>& pieces) {
  Seen s;
  for (const Piece& p : pieces) {
    std::string text = p.ascii();
    std::string entry;
    if (p.ops & VIVAR_OP_NEWLINE)
      entry = ((p.ops & VIVAR_OP_PROMPT) ? "PL:" : "L:") + text;
    else if (p.ops & VIVAR_OP_PROMPT)
      entry = "P:" + text;
    if (entry.empty()) {
      if (!text.empty()) s.partial.push_back(text);
    } else if (s.lines.empty() || entry[0] != 'P' || s.lines.back() != entry) {
      s.lines.push_back(entry);
    }
  }
  return s;
}

std::string joined(const std::vector<std::string>& list) {
  std::string s;
  for (const std::string& e : list) s += "[" + e + "]";
  return s;
}

const char kPrompt[] = "\x1b[?2004h$ ";
// What bash writes for `echo hi` entered at its prompt.
const char kEchoHi[] = "echo hi\r\n\x1b[?2004l\rhi\r\n\x1b[?2004h$ ";

class Redraw : public Replay {
 protected:
  // The shell idle at its prompt, nothing typed.
  void idle() {
    open_replay();
    emit(kPrompt);
    keys("");
  }

  struct Case {
    const char* name;
    std::function<void()> setup;  // up to the moment the bytes come
    std::string bytes;            // what the shell writes then
    // Whether a prompt may be given before anything else (no line was
    // sent: the entry of the prompt the shell waited at has no output yet,
    // so the caller shows the prompt in the same place).
    bool promptMayLead;
    // Whether the shell waits at a prompt the caller was given: nothing
    // may start output of its entry before the shell's own line.
    bool idle;
    std::vector<std::string> expected;
  };

  // Runs the case with the bytes written as `parts`, then enters `echo hi`;
  // every failure names the case and the parts.
  void run(const Case& c, const std::vector<std::string>& parts) {
    c.setup();
    std::vector<Piece> pieces;
    std::string where;
    for (const std::string& part : parts) {
      auto got = emit(part);
      pieces.insert(pieces.end(), got.begin(), got.end());
      where += "|" + part;
    }
    Seen s = seen(pieces);
    if (c.idle) {
      // An unfinished line with nothing on it, given while the shell still
      // waits at its prompt, would start output of that prompt's entry.
      for (const Piece& p : pieces) {
        if (p.ops & (VIVAR_OP_PROMPT | VIVAR_OP_NEWLINE)) break;
        EXPECT_FALSE(p.text.empty()) << c.name << ": an empty line given\n" << describe(pieces);
      }
    }
    if (c.promptMayLead)
      while (!s.lines.empty() && s.lines.front() == "P:$ ") s.lines.erase(s.lines.begin());
    std::string label = std::string(c.name) + " written as " + ::testing::PrintToString(where);
    EXPECT_EQ(joined(s.lines), joined(c.expected)) << label << "\n" << describe(pieces);
    // Unfinished text shows only what its line becomes.
    for (const std::string& text : s.partial) {
      bool prefix = false;
      for (const std::string& line : s.lines) {
        size_t colon = line.find(':') + 1;
        if (line[0] != 'P' || line[1] != 'L')
          prefix = prefix || line.compare(colon, text.size(), text) == 0;
      }
      EXPECT_TRUE(prefix) << label << ": unfinished " << text << "\n" << describe(pieces);
    }
    // The shell goes on at its prompt: the next command is echoed behind it.
    keys("echo hi\r");
    EXPECT_EQ(joined(seen(emit(kEchoHi)).lines), "[L:hi][P:$ ]") << label;
  }

  std::vector<Case> cases() {
    return {
        {"a recalled line entered",
         [&] {
           idle();
           keys("\x1b[A");  // the shell is asked for the line before
           auto recalled = emit("echo first-line");
           ASSERT_FALSE(recalled.empty());
           EXPECT_EQ(recalled.back().ascii(), "$ echo first-line");
           keys("\r");
         },
         // The shell is told to kill its line and gets it typed again: it
         // draws its prompt again first.
         "\r\x1b[C\x1b[C\x1b[Kecho first-line\r\n\x1b[?2004l\rfirst-line\r\n\x1b[?2004h$ ",
         false,
         false,
         {"L:first-line", "P:$ "}},
        {"a window size change after the line was echoed",
         [&] {
           idle();
           keys("stty size\r");
         },
         "stty size\r\x1b[K\r$ stty size\r\n\x1b[?2004l\r20 70\r\n\x1b[?2004h$ ",
         false,
         false,
         {"L:20 70", "P:$ "}},
        {"a window size change before the line was echoed",
         [&] {
           idle();
           keys("stty size\r");
         },
         "\r\x1b[K\r$ stty size\r\n\x1b[?2004l\r20 70\r\n\x1b[?2004h$ ",
         false,
         false,
         {"L:20 70", "P:$ "}},
        {"a window size change at the idle prompt",
         [&] { idle(); },
         "\r\x1b[K\r$ ",
         true,
         true,
         {}},
        {"a trap's line at the idle prompt, after it was drawn again",
         [&] { idle(); },
         "\r\x1b[K\r$ x\r\n",
         true,
         true,
         {"L:x", "P:$ "}},
        {"a job notice at the idle prompt",
         [&] { idle(); },
         "[1]+  Done                    sleep 1\r\r\n",
         true,
         true,
         {"L:[1]+  Done                    sleep 1", "P:$ "}},
        {"the init command typed before the first prompt was seen",
         [&] {
           open_replay("echo from-init\n");
           // Something from the shell: the init command goes out.
           emit("\x1b[?2004h");
         },
         "$ echo from-init\r\n\x1b[?2004l\rfrom-init\r\n\x1b[?2004h$ ",
         true,
         false,
         {"L:from-init", "P:$ "}},
    };
  }
};

TEST_F(Redraw, WhatTheCallerIsGivenDoesNotDependOnWhereTheReadsBreak) {
  for (const Case& c : cases()) {
    run(c, {c.bytes});
    for (size_t at = 1; at < c.bytes.size(); ++at)
      run(c, {c.bytes.substr(0, at), c.bytes.substr(at)});
    std::vector<std::string> bytes;
    for (char b : c.bytes) bytes.push_back(std::string(1, b));
    run(c, bytes);
  }
}

// Lines that a background job writes at once while the shell waits at its
// prompt all go out before the prompt is given again.
TEST_F(Redraw, LinesWrittenTogetherAtTheIdlePromptGoOutBeforeThePrompt) {
  idle();
  EXPECT_EQ(joined(seen(emit("bg-one\r\nbg-two\r\n")).lines), "[L:bg-one][L:bg-two][P:$ ]");
  keys("echo hi\r");
  EXPECT_EQ(joined(seen(emit(kEchoHi)).lines), "[L:hi][P:$ ]");
}

// What is typed at the idle prompt stays at it while the prompt is drawn
// again: it is never given without its prompt, as output would be.
TEST_F(Redraw, ALineTypedAtTheIdlePromptStaysAtItWhileThePromptIsDrawnAgain) {
  idle();
  keys("echo ty");
  std::vector<Piece> pieces;
  for (const char* part : {"\r\x1b[K", "\r$", " "}) {
    auto got = emit(part);
    pieces.insert(pieces.end(), got.begin(), got.end());
  }
  for (const Piece& p : pieces)
    EXPECT_TRUE(p.ascii().find("echo ty") == std::string::npos || has(p, VIVAR_OP_PROMPT))
        << describe(pieces);
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.back().ascii(), "$ echo ty");
  EXPECT_TRUE(has(pieces.back(), VIVAR_OP_PROMPT | VIVAR_OP_INPUT)) << describe(pieces);
}

// A line read with echo off and no prompt before it is never echoed: the
// shell's next prompt is a prompt at once, not the start of an awaited echo.
TEST_F(Shell, ThePromptAfterALineReadWithEchoOffIsGivenAtOnce) {
  if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no bash";
  int index = ready_shell("/bin/bash");
  ASSERT_EQ(type(index, "echo reading; read -s x\r"), 0);
  // The shell reads, its line modes canonical without echo, and all it
  // wrote before has been taken: the line goes out with no prompt before it.
  auto ready = read_pieces_until(
      index, [](const Piece& p) { return p.ascii() == "reading" && has(p, VIVAR_OP_NEWLINE); });
  auto reads = [&] {
    VivarTtyModes modes = vivarTtyModes(record(index));
    return modes.canonical && !modes.echo;
  };
  for (int i = 0; i < 500 && !reads(); ++i) read_piece(index, 20);
  ASSERT_TRUE(reads()) << describe(ready);
  ASSERT_EQ(record(index)->output.outputChars, 0) << describe(ready);
  ASSERT_EQ(type(index, "secret\r"), 0);
  auto pieces = wait_prompt(index);
  ASSERT_FALSE(pieces.empty());
  const Piece& last = pieces.back();
  EXPECT_TRUE(has(last, VIVAR_OP_PROMPT) && !(last.ops & VIVAR_OP_NEWLINE)) << describe(pieces);
  for (const Piece& p : pieces) EXPECT_EQ(p.ascii().find("secret"), std::string::npos);
}

}  // namespace
