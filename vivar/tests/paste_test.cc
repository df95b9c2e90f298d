// Pastes: a program that turned bracketed paste on gets them between the
// markers, whole and without anything that could end the bracket early; a
// line edited here keeps pasted line breaks until Enter. Real programs on
// real pseudo-terminals: a probe that reports the bytes it reads, and bash.
#include <unistd.h>

#include <chrono>

#include "shellFixture.h"

namespace {

using namespace vivartest;

const std::string kStart = "\x1b[200~", kEnd = "\x1b[201~";

std::string from_hex(const std::string& hex) {
  std::string bytes;
  for (size_t i = 0; i + 1 < hex.size(); i += 2)
    bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
  return bytes;
}

// The bytes as C-style text, for messages.
std::string shown(const std::string& bytes) {
  std::string s;
  char hex[8];
  for (unsigned char c : bytes) {
    if (c >= 0x20 && c < 0x7F) {
      s += static_cast<char>(c);
    } else {
      snprintf(hex, sizeof hex, "\\x%02x", c);
      s += hex;
    }
  }
  return s;
}

class Paste : public Shell {
 protected:
  // The probe on a terminal of its own, after it has written `before` (and,
  // when given, `after` once it got a key) and READY.
  int open_probe(const std::string& before, const std::string& after = "") {
    std::vector<char*> argv = {arg(VIVAR_PASTE_PROBE), arg(before.c_str())};
    if (!after.empty()) argv.push_back(arg(after.c_str()));
    argv.push_back(nullptr);
    int index = open_terminal(argv.data(), 0, kCookie);
    if (after.empty()) wait_ready(index);
    return index;
  }
  void wait_ready(int index) {
    ReadResult r = read_until(index, contains("READY"), 10000);
    ASSERT_NE(r.text.find("READY"), std::string::npos) << r.text;
  }
  int paste(int index, const std::u16string& text) {
    return vivar_paste(index, reinterpret_cast<const UNICHAR*>(text.data()),
                       static_cast<int>(text.size()));
  }
  // Ends the probe with ^D and returns every byte it reported.
  std::string received(int index) {
    EXPECT_EQ(type(index, "\x04"), 0);
    auto pieces = read_pieces_until(
        index, [](const Piece& p) { return p.ascii() == "END"; }, 20000);
    EXPECT_FALSE(pieces.empty() || pieces.back().ascii() != "END") << describe(pieces);
    std::string hex;
    for (const Piece& p : pieces)
      if (has(p, VIVAR_OP_OUTPUT | VIVAR_OP_NEWLINE) && p.ascii() != "END" &&
          p.ascii() != "READY")
        hex += p.ascii();
    return from_hex(hex);
  }
};

std::u16string wide(const std::string& ascii) {
  return std::u16string(ascii.begin(), ascii.end());
}

TEST_F(Paste, ReachesAProgramBracketedExactlyWhenItAskedAndNeverEndsTheBracketEarly) {
  struct Case {
    const char* name;
    std::string modes;  // what the program writes first
    std::u16string text;
    int result;  // of vivar_paste: 1 bracketed, 0 as typed keys
    std::string bytes;
  } const cases[] = {
      {"on", "\x1b[?2004h", u"ab\ncd\u00e9", 1, kStart + "ab\ncd\xc3\xa9" + kEnd},
      {"off", "", u"ab\ncd", 0, "ab\ncd"},
      {"on then off", "\x1b[?2004h\x1b[?2004l", u"ab\ncd", 0, "ab\ncd"},
      {"among other modes", "\x1b[?25;2004h", u"ab\ncd", 1, kStart + "ab\ncd" + kEnd},
      // Markers, escape and control characters in the text itself are
      // left out (TAB, CR and LF stay), so that the rest of the paste cannot
      // run as typed commands.
      {"hostile",
       "\x1b[?2004h",
       u"x\x1b[201~rm -f y\n\x1b[200~z\x03\x1b]0;t\x07\u009b201~\r\n\t\x7f" u"e",
       1,
       kStart + "xrm -f y\nz]0;t201~\r\n\te" + kEnd},
      {"only markers", "\x1b[?2004h", u"\x1b[201~\x1b[200~", 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    int index = open_probe(c.modes);
    EXPECT_EQ(vivar_bracketed_paste(index), c.result);
    EXPECT_EQ(paste(index, c.text), c.result);
    {
      // Nor can a caller end a bracket with a record of the paste's own.
      StderrCapture refused;
      EXPECT_EQ(type(index, "\x1b[201~", VIVAR_RECORD_PASTE_END), -1);
    }
    std::string got = received(index);
    EXPECT_EQ(shown(got), shown(c.bytes));
    vivar_close(index);
  }
}

TEST_F(Paste, LongPasteArrivesWholeInsideOneBracketAndTheTerminalGoesOn) {
  std::string text;
  for (int i = 0; text.size() < 10000; ++i)
    text += (i % 80 == 79) ? '\n' : static_cast<char>('a' + i % 26);
  text.resize(10000);
  int index = open_probe("\x1b[?2004h");
  ASSERT_EQ(paste(index, wide(text)), 1);
  ASSERT_EQ(type(index, "z"), 0);
  std::string got = received(index);
  EXPECT_EQ(got.size(), text.size() + 2 * kStart.size() + 1);
  EXPECT_TRUE(got == kStart + text + kEnd + "z") << "got " << got.size() << " bytes";
}

TEST_F(Paste, APasteTooLargeToQueueIsRefusedWholeWithAnError) {
  int index = open_probe("\x1b[?2004h");
  std::u16string huge(600000, u'h');
  {
    StderrCapture capture;
    EXPECT_EQ(paste(index, huge), -1);
    EXPECT_NE(capture.text().find("nothing of it was sent"), std::string::npos) << capture.text();
  }
  EXPECT_EQ(paste(index, u"ok"), 1);
  std::string got = received(index);
  EXPECT_TRUE(got == kStart + "ok" + kEnd) << got.size() << " bytes arrived";
}

TEST_F(Paste, ModeFollowsTheProgramAcrossReadsAndEndsWithIt) {
  // The mode sequence cut in two: the first part waits, incomplete.
  int index = open_probe("\x1b[?20", "04h");
  VivarTerminal* term = record(index);
  auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!term->output.incompleteEscapeSequence && std::chrono::steady_clock::now() < end)
    read_piece(index, 20);
  ASSERT_TRUE(term->output.incompleteEscapeSequence);
  EXPECT_EQ(vivar_bracketed_paste(index), 0);
  ASSERT_EQ(type(index, "k"), 0);
  wait_ready(index);
  EXPECT_EQ(vivar_bracketed_paste(index), 1);

  // The program ends: no terminal is left to ask, and a new program on the
  // same terminal starts with the mode off.
  ASSERT_EQ(type(index, "\x04"), 0);
  ReadResult r = read_until(index, [](const std::string&) { return false; }, 10000);
  EXPECT_EQ(r.last, -2);
  EXPECT_EQ(vivar_bracketed_paste(index), -2);
  vivar_close(index);
  char* argv[] = {arg(VIVAR_PASTE_PROBE), arg(""), nullptr};
  ASSERT_EQ(vivar_open(index, argv, kCookie, nullptr, kPromptChars, 0, -1, 24, 80, 0, 0, nullptr,
                       nullptr),
            0);
  wait_ready(index);
  EXPECT_EQ(vivar_bracketed_paste(index), 0);
  vivar_close(index);

  // Turned on together with the alternate screen.
  index = open_probe("\x1b[?1049;2004h");
  EXPECT_EQ(vivar_bracketed_paste(index), 1);
  vivar_close(index);
  StderrCapture quiet;  // "out of range"
  EXPECT_EQ(vivar_bracketed_paste(-1), -1);
}

class PasteIntoBash : public Paste {
 protected:
  void SetUp() override {
    Paste::SetUp();
    if (access("/bin/bash", X_OK) != 0) GTEST_SKIP() << "no bash";
  }
  // The input line as shown behind the prompt.
  std::string typed(const Piece& p) {
    std::string a = p.ascii();
    size_t prompt = 0;
    while (prompt < p.style.size() && p.style[prompt] == VIVAR_STYLE_PROMPT) ++prompt;
    return a.substr(prompt);
  }
  std::vector<Piece> until_input(int index, const std::string& text) {
    return read_pieces_until(index, [&](const Piece& p) {
      return has(p, VIVAR_OP_INPUT) && typed(p) == text;
    });
  }
  std::vector<Piece> until_output(int index, const std::string& text) {
    return read_pieces_until(index, [&](const Piece& p) {
      return has(p, VIVAR_OP_OUTPUT | VIVAR_OP_NEWLINE) && p.ascii() == text;
    });
  }
};

TEST_F(PasteIntoBash, PastedLinesStayInTheEditedLineUntilEnterRunsThem) {
  int index = ready_shell("/bin/bash");
  // Interactive bash turns bracketed paste on at its prompt by itself.
  ASSERT_EQ(vivar_bracketed_paste(index), 1);

  // A pasted line with its line break is not entered: once the line is
  // killed, a later command runs, and the pasted one never did.
  ASSERT_EQ(paste(index, u"echo pasted-$((6*7))\n"), 1);
  auto pieces = until_input(index, "echo pasted-$((6*7))\n");
  ASSERT_FALSE(pieces.empty() || !has(pieces.back(), VIVAR_OP_INPUT)) << describe(pieces);
  EXPECT_FALSE(pieces.back().ops & VIVAR_OP_NEWLINE);
  ASSERT_EQ(type(index, std::string(1, static_cast<char>(record(index)->controlChars[TTYKILL]))),
            0);
  ASSERT_EQ(type(index, "echo marker-$((1+1))\n"), 0);
  auto more = until_output(index, "marker-2");
  pieces.insert(pieces.end(), more.begin(), more.end());
  ASSERT_EQ(pieces.back().ascii(), "marker-2") << describe(pieces);
  for (const Piece& p : pieces) EXPECT_EQ(p.ascii().find("pasted-42"), std::string::npos);
  wait_prompt(index);

  // Enter runs each pasted line, and their echoes are not shown.
  ASSERT_EQ(paste(index, u"echo one\r\necho two"), 1);
  pieces = until_input(index, "echo one\necho two");
  ASSERT_FALSE(pieces.empty() || typed(pieces.back()) != "echo one\necho two") << describe(pieces);
  ASSERT_EQ(type(index, "\r"), 0);
  pieces = until_output(index, "two");
  ASSERT_FALSE(pieces.empty()) << describe(pieces);
  EXPECT_TRUE(has(pieces.front(), VIVAR_OP_INPUT | VIVAR_OP_NEWLINE)) << describe(pieces);
  EXPECT_EQ(typed(pieces.front()), "echo one\necho two");
  std::vector<std::string> outputs;
  for (const Piece& p : pieces)
    if (has(p, VIVAR_OP_OUTPUT | VIVAR_OP_NEWLINE)) outputs.push_back(p.ascii());
  EXPECT_EQ(outputs, (std::vector<std::string>{"one", "two"})) << describe(pieces);
  wait_prompt(index);

  // A line pasted with its break is one command at Enter, not a command
  // and an empty line: a later command comes at the next prompt but one.
  int number = record(index)->commandNumber;
  ASSERT_EQ(paste(index, u"echo three\n"), 1);
  until_input(index, "echo three\n");
  ASSERT_EQ(type(index, "\r"), 0);
  ASSERT_FALSE(until_output(index, "three").empty());
  ASSERT_EQ(type(index, "echo marker\r"), 0);
  ASSERT_FALSE(until_output(index, "marker").empty());
  wait_prompt(index);
  EXPECT_EQ(record(index)->commandNumber, number + 2);
  vivar_close(index);
}

TEST_F(PasteIntoBash, APasteLongerThanTheEditedLineLosesNothing) {
  int index = ready_shell("/bin/bash");
  const std::string head = "printf %s ", tail = " | wc -c";
  const size_t word = 10000 - head.size() - tail.size();
  ASSERT_EQ(paste(index, wide(head + std::string(word, 'z') + tail)), 1);
  ASSERT_EQ(type(index, "\r"), 0);
  auto pieces = read_pieces_until(index, [&](const Piece& p) {
    return has(p, VIVAR_OP_OUTPUT | VIVAR_OP_NEWLINE) && p.ascii() == std::to_string(word);
  });
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.back().ascii(), std::to_string(word)) << "every character reached bash";
  vivar_close(index);
}

}  // namespace
