// Line editing, echo, prompts, completion, decoding and stream data with
// real shells and programs on real pseudo-terminals.
#include <fcntl.h>
#include <string.h>
#include <unistd.h>

#include "shellFixture.h"

namespace {

using namespace vivartest;

TEST_F(Shell, LineEditingEchoPromptAndCommandNumbers) {
  for (const char* shell : shells()) {
    SCOPED_TRACE(shell);
    int index = ready_shell(shell);
    VivarTerminal* term = record(index);
    int number = term->commandNumber;
    ASSERT_GT(number, 0) << "a prompt was recognised";

    // Typing is edited and echoed by the library itself.
    ASSERT_EQ(type(index, "echo abd"), 0);
    Piece p = next(index);
    ASSERT_GT(p.text.size(), 2u) << describe({p});
    ASSERT_TRUE(has(p, VIVAR_OP_INPUT | VIVAR_OP_LINE | VIVAR_OP_PROMPT)) << p.ops;
    size_t prompt = term->output.promptChars;
    auto tail = [prompt](const Piece& q) {
      std::string a = q.ascii();
      return a.size() >= prompt ? a.substr(prompt) : "<" + a + ">";
    };
    EXPECT_EQ(tail(p), "echo abd");
    EXPECT_EQ(p.ccol, static_cast<int>(prompt) + 8);
    for (size_t i = 0; i < prompt; ++i) EXPECT_EQ(p.style[i], VIVAR_STYLE_PROMPT);
    for (size_t i = prompt; i < p.style.size(); ++i) EXPECT_EQ(p.style[i], VIVAR_STYLE_INPUT);

    // Left arrow, insertion before the cursor, end of line, erase.
    ASSERT_EQ(type(index, "\x1b[D"), 0);
    p = next(index);
    EXPECT_EQ(p.ccol, static_cast<int>(prompt) + 7);
    ASSERT_EQ(type(index, "c"), 0);
    p = next(index);
    EXPECT_EQ(tail(p), "echo abcd");
    EXPECT_EQ(p.ccol, static_cast<int>(prompt) + 8);
    ASSERT_EQ(type(index, "\x05x\x7f"), 0);  // ^E, then x and DEL in one record
    next(index);
    p = next(index);
    EXPECT_EQ(tail(p), "echo abcd");

    // Enter: the line goes to the shell; its echo is not shown, the output is.
    ASSERT_EQ(type(index, "\r"), 0);
    p = next(index);
    EXPECT_TRUE(has(p, VIVAR_OP_INPUT | VIVAR_OP_NEWLINE)) << p.ops;
    auto pieces = read_pieces_until(index, [](const Piece& q) {
      return has(q, VIVAR_OP_OUTPUT | VIVAR_OP_NEWLINE) && q.ascii() == "abcd";
    });
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.back().ascii(), "abcd") << describe(pieces);
    for (uint16_t s : pieces.back().style) EXPECT_EQ(s, VIVAR_STYLE_STDOUT);
    for (const Piece& q : pieces)
      EXPECT_EQ(q.ascii().find("echo abcd"), std::string::npos)
          << "echo shown: " << describe(pieces);
    wait_prompt(index);
    EXPECT_EQ(term->commandNumber, number + 1) << "each prompt gets the next number";
    vivar_close(index);
  }
}

TEST_F(Shell, MetaCommandStaysWithTheCaller) {
  int index = ready_shell("/bin/sh");
  ASSERT_EQ(type(index, "  cd: somewhere\n"), 0);
  auto pieces = read_pieces_until(index, [](const Piece& p) { return has(p, VIVAR_OP_NEWLINE); });
  ASSERT_FALSE(pieces.empty());
  EXPECT_TRUE(has(pieces.back(), VIVAR_OP_META | VIVAR_OP_INPUT | VIVAR_OP_NEWLINE));
  // Nothing reached the shell: no output and no new prompt follow.
  auto after = read_pieces_until(
      index, [](const Piece&) { return false; }, 300);
  for (const Piece& p : after) EXPECT_FALSE(p.ops & VIVAR_OP_OUTPUT) << describe(after);
}

TEST_F(Shell, InterruptStopsAFloodingProgramAndEachReadReturns) {
  int index = ready_shell("/bin/sh");
  ASSERT_EQ(type(index, "yes\n"), 0);
  int lines = 0;
  for (int i = 0; i < 2000 && lines < 200; ++i) {
    Piece p = read_piece(index, 100);
    ASSERT_GE(p.result, 0);
    if (p.ascii() == "y" && has(p, VIVAR_OP_NEWLINE)) ++lines;
  }
  ASSERT_EQ(lines, 200) << "one line per call while the program floods";
  ASSERT_EQ(type(index, "\x03"), 0);
  auto pieces = wait_prompt(index);
  ASSERT_FALSE(pieces.empty());
  EXPECT_TRUE(has(pieces.back(), VIVAR_OP_PROMPT)) << "the shell came back";
}

TEST_F(Shell, BashCompletesTheLineOnTab) {
  if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no bash";
  int index = ready_shell("/bin/bash");
  VivarTerminal* term = record(index);
  ASSERT_EQ(term->maxInputMode, VIVAR_INPUT_COMPLETION);
  ASSERT_EQ(type(index, "ech"), 0);
  read_piece(index, 1000);
  ASSERT_EQ(type(index, "\t"), 0);
  auto pieces = read_pieces_until(index, [&](const Piece& p) {
    return has(p, VIVAR_OP_INPUT) && p.ascii().find("echo") != std::string::npos;
  });
  ASSERT_FALSE(pieces.empty());
  EXPECT_NE(pieces.back().ascii().find("echo"), std::string::npos) << describe(pieces);
  EXPECT_EQ(term->completionRequest, 1);
  EXPECT_GE(term->completionChars, 1);
  // Further typing cancels the completion in the shell and edits our line.
  ASSERT_EQ(type(index, "hi-$((2+3))\n"), 0);
  auto out = read_pieces_until(index, [](const Piece& p) {
    return has(p, VIVAR_OP_OUTPUT | VIVAR_OP_NEWLINE) && p.ascii() == "hi-5";
  });
  ASSERT_FALSE(out.empty());
  EXPECT_EQ(out.back().ascii(), "hi-5") << describe(out);
}

TEST_F(Shell, Utf8SplitAcrossReadsAndStandardErrorInterleaved) {
  // The program goes on at each line the test types, once the test has seen
  // what came before: the euro sign is split across two reads for sure.
  char* argv[] = {arg("/bin/sh"), arg("-c"),
                  arg("stty -echo; printf 'x\\342\\202'; read a; printf '\\254y\\n'; read a; "
                      "echo out1; read a; echo err1 1>&2; read a; echo out2"),
                  nullptr};
  int index = open_terminal(argv, VIVAR_OPT_STDERR, nullptr, VIVAR_SHELL_UNKNOWN);
  std::vector<Piece> pieces = read_pieces_until(index, [](const Piece& p) { return p.ascii() == "x"; });
  EXPECT_EQ(record(index)->output.pendingOutCount, 2) << "the first two bytes wait";
  for (const char* next : {"x?y", "out1", "err1", "out2"}) {
    ASSERT_EQ(type(index, "\n"), 0);
    std::string expected = next;
    auto more = read_pieces_until(index, [&](const Piece& p) {
      return p.ascii() == expected && !(p.ops & VIVAR_OP_INPUT);
    });
    pieces.insert(pieces.end(), more.begin(), more.end());
  }
  for (Piece& p : pieces)
    if (p.ops & VIVAR_OP_INPUT) p.ops &= ~VIVAR_OP_NEWLINE;  // the typed empty lines
  std::vector<std::u16string> lines;
  std::vector<uint16_t> styles;
  for (const Piece& p : pieces)
    if (has(p, VIVAR_OP_NEWLINE)) {
      lines.push_back(p.text);
      styles.push_back(p.style.empty() ? 0 : p.style[0]);
    }
  ASSERT_EQ(lines.size(), 4u) << describe(pieces);
  EXPECT_EQ(lines[0], u"x\u20acy");
  // The error line carries the error style wherever it arrived.
  for (size_t i = 1; i < lines.size(); ++i) {
    if (lines[i] == u"err1")
      EXPECT_EQ(styles[i], VIVAR_STYLE_STDERR);
    else
      EXPECT_EQ(styles[i], VIVAR_STYLE_STDOUT);
  }
}

TEST_F(Shell, StreamDataAnnouncedWithTheCookie) {
  struct Case {
    const char* announce;
    int ops;
    const char* stream;     // what arrives as stream data
    const char* last_line;  // the output line that ends the run
  } cases[] = {
      {"\\033]7700;html;vornix=0123456789a\\007", VIVAR_OP_DOCSTREAM | VIVAR_OP_COOKIE,
       "<b>hi</b>", "after"},
      // An XML document: both the document and the XML bit.
      {"\\033]7700;xml;vornix=0123456789a\\033\\\\",
       VIVAR_OP_DOCSTREAM | VIVAR_OP_XMLSTREAM | VIVAR_OP_COOKIE, "<b>hi</b>", "after"},
      {"\\033]7700;xml;vornix=0000000000b\\033\\\\", VIVAR_OP_DOCSTREAM | VIVAR_OP_XMLSTREAM,
       "<b>hi</b>", "after"},
      {"\\033]7700;js\\007", VIVAR_OP_JSSTREAM, "<b>hi</b>", "after"},
      // Plain text is ordinary output, never markup.
      {"\\033]7700;text;vornix=0123456789a\\007", 0, "", "<b>hi</b>after"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.announce);
    std::string script =
        std::string("printf 'before\\n") + c.announce + "<b>hi</b>\\000after\\n'; sleep 0.2";
    char* argv[] = {arg("/bin/sh"), arg("-c"), arg(script.c_str()), nullptr};
    int index = open_terminal(argv, 0, kCookie, VIVAR_SHELL_UNKNOWN);
    std::string last = c.last_line;
    auto pieces = read_pieces_until(index, [&](const Piece& p) { return p.ascii() == last; });
    std::string stream;
    int streamOps = 0, ended = 0;
    bool before = false;
    for (const Piece& p : pieces) {
      if (p.ascii() == "before" && has(p, VIVAR_OP_NEWLINE)) before = true;
      if (p.ops & VIVAR_OP_STREAM) {
        stream += p.ascii();
        streamOps |= p.ops;
        ended += (p.ops & VIVAR_OP_NEWLINE) != 0;
        for (uint16_t s : p.style) EXPECT_EQ(s, VIVAR_STYLE_STDOUT);
      }
    }
    EXPECT_TRUE(before) << describe(pieces);
    EXPECT_EQ(stream, c.stream) << describe(pieces);
    EXPECT_EQ(streamOps & 0xF0000, c.ops);
    EXPECT_EQ(ended, c.stream[0] ? 1 : 0);
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.back().ascii(), c.last_line) << describe(pieces);
    EXPECT_TRUE(has(pieces.back(), VIVAR_OP_LINE | VIVAR_OP_OUTPUT))
        << "line mode again after the NUL";
    vivar_close(index);
  }
}

TEST_F(Shell, InterruptEndsAStream) {
  int index = ready_shell("/bin/sh");
  ASSERT_EQ(type(index, "printf '\\033]7700;html\\007partial'; sleep 5\n"), 0);
  auto pieces = read_pieces_until(index, [](const Piece& p) { return p.ops & VIVAR_OP_STREAM; });
  ASSERT_FALSE(pieces.empty());
  ASSERT_TRUE(pieces.back().ops & VIVAR_OP_STREAM) << describe(pieces);
  ASSERT_EQ(type(index, "\x03"), 0);
  auto after =
      read_pieces_until(index, [](const Piece& p) { return p.ops & VIVAR_OP_STREAMERROR; });
  ASSERT_FALSE(after.empty());
  EXPECT_TRUE(has(after.back(), VIVAR_OP_STREAM | VIVAR_OP_STREAMERROR | VIVAR_OP_NEWLINE))
      << describe(after);
  EXPECT_EQ(record(index)->output.outputMode, VIVAR_OUTPUT_LINE);
  EXPECT_FALSE(wait_prompt(index).empty());
}

TEST_F(Shell, FullPseudoTerminalKeepsTheBytesUntilItDrains) {
  // The child reads nothing until the test has seen the terminal full.
  char go[] = "/tmp/vivar-go-XXXXXX";
  int fd = mkstemp(go);
  close(fd);
  unlink(go);
  std::string script = std::string("stty raw -echo; echo ready; while [ ! -e ") + go +
                       " ]; do sleep 0.05; done; head -c 300000 | wc -c; sleep 0.5";
  char* argv[] = {arg("/bin/sh"), arg("-c"), arg(script.c_str()), nullptr};
  int index = open_terminal(argv, VIVAR_OPT_RAW, nullptr, VIVAR_SHELL_UNKNOWN);
  read_pieces_until(index, [](const Piece& p) { return p.ascii().find("ready") == 0; });
  ASSERT_EQ(type(index, std::string(300000, 'a')), 0);
  bool full = false, counted = false;
  std::string seen;
  auto start = std::chrono::steady_clock::now();
  while (!counted && std::chrono::steady_clock::now() - start < std::chrono::seconds(20)) {
    Piece p = read_piece(index, 20);
    ASSERT_GE(p.result, 0) << seen;
    EXPECT_EQ(record(index)->suspended, 0);
    if (!full && (record(index)->childQueueBytes > 0 ||
                  std::chrono::steady_clock::now() - start > std::chrono::seconds(5))) {
      full = record(index)->childQueueBytes > 0;
      close(open(go, O_CREAT | O_WRONLY, 0600));
    }
    seen += p.ascii();
    counted = seen.find("300000") != std::string::npos;
  }
  unlink(go);
  EXPECT_TRUE(full) << "the pseudo-terminal was full at some point";
  EXPECT_TRUE(counted) << seen;
}

// A prompt of several prompt characters (an interpreter's ">>> ") is
// recognised whole, so the echo of a typed line, and of every line of a
// pasted block, is matched and shown once.
TEST_F(Shell, EchoOfLinesAtAMultiCharacterPromptIsShownOnce) {
  std::vector<std::vector<const char*>> programs = {
      {"/bin/sh", "-c", "while printf '>>> '; read x; do echo \"got $x\"; done"}};
  // Each result line goes out in one write: the system echoes a line typed
  // while the interpreter runs as soon as it arrives, which could otherwise
  // land between the pieces of a result line, as on any terminal.
  if (access("/usr/bin/python3", X_OK) == 0)
    programs.push_back({"/usr/bin/python3", "-q", "-i", "-c",
                        "import sys\ndef got(x):\n  sys.stdout.write('got ' + x + '\\n')"});
  for (auto argv : programs) {
    SCOPED_TRACE(argv[0]);
    argv.push_back(nullptr);
    int index = open_terminal(const_cast<char* const*>(argv.data()), 0, nullptr,
                              VIVAR_SHELL_UNKNOWN);
    wait_prompt(index);
    EXPECT_EQ(record(index)->output.promptChars, 4);
    std::string typed = strstr(argv[0], "python") ? "got('one')\ngot('two')\ngot('three')\n"
                                                   : "one\ntwo\nthree\n";
    ASSERT_EQ(type(index, typed.substr(0, typed.find('\n') + 1)), 0);
    auto pieces = read_pieces_until(
        index, [](const Piece& p) { return p.ascii() == "got one" && has(p, VIVAR_OP_NEWLINE); });
    wait_prompt(index);
    // The rest at once, as a paste.
    ASSERT_EQ(type(index, typed.substr(typed.find('\n') + 1)), 0);
    auto more = read_pieces_until(
        index, [](const Piece& p) {
          return p.ascii().find("got three") != std::string::npos && has(p, VIVAR_OP_NEWLINE);
        });
    pieces.insert(pieces.end(), more.begin(), more.end());
    // Output lines: the three results, and no echo of what was typed.
    std::vector<std::string> results;
    for (const Piece& p : pieces)
      if (has(p, VIVAR_OP_OUTPUT | VIVAR_OP_NEWLINE) && !(p.ops & VIVAR_OP_INPUT))
        results.push_back(p.ascii().find("got") == std::string::npos
                              ? p.ascii()
                              : p.ascii().substr(p.ascii().find("got")));
    EXPECT_EQ(results, (std::vector<std::string>{"got one", "got two", "got three"}))
        << describe(pieces);
    vivar_close(index);
  }
}

// A line typed while the interpreter is busy is echoed by the system right
// away, and again by the interpreter's line editor behind its next prompt.
// It was typed once and is shown once. With sh, which reads without an
// editor, the result line behind the prompt is output and stays.
TEST_F(Shell, LineTypedAheadOfAnInterpreterIsShownOnce) {
  struct Case {
    std::vector<const char*> argv;
    const char* hold;
    const char* ahead;
    const char* result;
  };
  // Each program prints "busy", then waits until the typed-ahead line is
  // there, with no prompt shown.
  std::vector<Case> cases = {
      {{"/bin/sh", "-c",
        "printf '>>> '; read x; echo busy; read y; printf '>>> '; echo \"got $y\"; read z"},
       "go\n", "three\n", ">>> got three"},
  };
  if (access("/usr/bin/python3", X_OK) == 0)
    cases.push_back({{"/usr/bin/python3", "-q", "-i", "-c",
                      "import select, sys\n"
                      "def got(x):\n  print('got', x)\n"
                      "def hold():\n  print('busy', flush=True)\n"
                      "  select.select([sys.stdin], [], [])\n"},
                     "hold()\n", "got('three')\n", "got three"});
  for (Case& c : cases) {
    SCOPED_TRACE(c.argv[0]);
    c.argv.push_back(nullptr);
    int index = open_terminal(const_cast<char* const*>(c.argv.data()), 0, nullptr,
                              VIVAR_SHELL_UNKNOWN);
    wait_prompt(index);
    ASSERT_EQ(type(index, c.hold), 0);
    auto pieces = read_pieces_until(index, [](const Piece& p) {
      return p.ascii() == "busy" && has(p, VIVAR_OP_NEWLINE);
    });
    ASSERT_FALSE(pieces.empty());
    ASSERT_EQ(pieces.back().ascii(), "busy") << describe(pieces);
    ASSERT_EQ(type(index, c.ahead), 0);
    std::string result = c.result;
    auto more = read_pieces_until(index, [&](const Piece& p) {
      return p.ascii().find(result) != std::string::npos && has(p, VIVAR_OP_NEWLINE);
    });
    std::vector<std::string> shown;
    for (const Piece& p : more)
      if (has(p, VIVAR_OP_OUTPUT | VIVAR_OP_NEWLINE) && !(p.ops & VIVAR_OP_INPUT))
        shown.push_back(p.ascii());
    EXPECT_EQ(shown, std::vector<std::string>{result}) << describe(more);
    vivar_close(index);
  }
}

// A key typed while a program floods the terminal is echoed by the very
// next read, not after the output decoded so far.
TEST_F(Shell, KeyTypedDuringAFloodIsEchoedByTheNextRead) {
  int index = ready_shell("/bin/sh");
  ASSERT_EQ(type(index, "seq 1 300000\n"), 0);
  auto pieces = read_pieces_until(index, [](const Piece& p) { return p.ascii() == "1000"; });
  ASSERT_FALSE(pieces.empty());
  ASSERT_EQ(pieces.back().ascii(), "1000");
  for (int key = 0; key < 5; ++key) {
    ASSERT_EQ(type(index, "k"), 0);
    Piece p = read_piece(index, 1000);
    EXPECT_TRUE(has(p, VIVAR_OP_INPUT)) << "key " << key << ": " << describe({p});
    for (int i = 0; i < 10; ++i) read_piece(index, 1000);  // more output in between
  }
  ASSERT_EQ(type(index, "\x15\x03"), 0);  // clear the line, interrupt
  EXPECT_FALSE(wait_prompt(index).empty());
}

}  // namespace
