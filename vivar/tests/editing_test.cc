// Line editing and output interpretation driven unit by unit. The child is
// `cat` on pipes, so what the editor sends comes straight back as bytes.
#include <poll.h>
#include <unistd.h>

#include "inputPipe.h"
#include "terminalFixture.h"
#include "vivarEscape.h"
#include "vivarEscapeParser.h"
#include "vivarIO.h"
#include "vivarInput.h"
#include "vivarOutput.h"

namespace {

using namespace vivartest;

// Helpers act on the terminal record itself instead of going through the public read and write
// calls: typed feeds the input editor, process feeds the output interpreter, and the rest look at
// what those left behind. No read loop runs alongside.
class Units : public TerminalTest {
 protected:
  VivarTerminal* cat_terminal(int options = 0) {
    // A pseudo-terminal would echo the input and turn bytes such as 0x03 into signals, so cat
    // could not return them unchanged. Pipes are therefore forced whatever options the caller
    // adds.
    char* argv[] = {arg("/bin/cat"), nullptr};
    int index = open_terminal(argv, VIVAR_OPT_NOPTY | options, nullptr, VIVAR_SHELL_UNKNOWN);
    return record(index);
  }
  // A terminal whose output line shows the prompt "$ ".
  VivarTerminal* prompted(int maxMode = VIVAR_INPUT_EDIT) {
    // No shell runs, so the state that a shell's prompt would bring about is filled in by hand.
    VivarTerminal* term = cat_terminal();
    term->maxInputMode = maxMode;
    set_output(term, u"$ ");
    term->output.promptChars = 2;
    term->commandNumber = 1;
    term->inputEchoOff = 0;
    term->input.inputMode = maxMode;
    return term;
  }
  static void set_output(VivarTerminal* term, const std::u16string& text) {
    VivarOutput* out = &term->output;
    out->outputChars = static_cast<int>(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
      out->outputLine[i] = text[i];
      out->outputStyle[i] = VIVAR_STYLE_STDOUT;
    }
    out->outputCursorChar = out->outputChars;
  }
  // Returns the operation bits of one editor call. The value starts at -1, so a call that leaves
  // it unset cannot pass for one that reported no news.
  static int typed(VivarTerminal* term, const std::u16string& text) {
    int ops = -1;
    EXPECT_EQ(vivarPlainTextInput(term, reinterpret_cast<const UNICHAR*>(text.data()),
                                  static_cast<int>(text.size()), &ops),
              0);
    return ops;
  }
  // What reached the child (echoed back by cat). The first bytes may take
  // a while on a busy machine; the rest of them follow closely.
  static std::string sent(VivarTerminal* term) {
    // Bytes are consumed, so a later call returns only what was sent since. An expected empty
    // result costs the full 500 ms, because silence can only be told by the timeout.
    std::string bytes;
    for (;;) {
      struct pollfd p = {term->child.stdoutFD, POLLIN, 0};
      if (poll(&p, 1, bytes.empty() ? 500 : 150) <= 0) break;
      char buf[4096];
      ssize_t n = read(term->child.stdoutFD, buf, sizeof buf);
      if (n <= 0) break;
      bytes.append(buf, n);
    }
    return bytes;
  }
  static std::u16string line(const VivarTerminal* term) {
    return std::u16string(reinterpret_cast<const char16_t*>(term->input.inputLine),
                          term->input.inputChars);
  }
  static std::u16string echo(const VivarTerminal* term) {
    return std::u16string(reinterpret_cast<const char16_t*>(term->echoBuffer), term->echoChars);
  }
  static std::u16string output_line(const VivarTerminal* term) {
    return std::u16string(reinterpret_cast<const char16_t*>(term->output.outputLine),
                          term->output.outputChars);
  }
  // Puts `text` behind the decoded characters and interprets it.
  static int process(VivarTerminal* term, const std::u16string& text, int* vals = nullptr,
                     int* row = nullptr) {
    VivarOutput* out = &term->output;
    // Characters are appended behind those an earlier call left unread, so a call with empty text
    // runs one more pass over the leftovers.
    vivarDecodedCompact(out);
    for (char16_t c : text) {
      out->decodedOutput[out->decodedChars] = c;
      out->decodedStyle[out->decodedChars++] = VIVAR_STYLE_STDOUT;
    }
    int ops = 0, v = 0, r = 0;
    EXPECT_EQ(vivarProcessOutput(term, &ops, &v, &r), 0);
    if (vals) *vals = v;
    if (row) *row = r;
    return ops;
  }
};

TEST_F(Units, EnterSendsTheLineAndRemembersItsEcho) {
  VivarTerminal* term = prompted();
  EXPECT_EQ(typed(term, u"ls"), 0x104);
  // The typed carriage return reaches the child as a line feed. The remembered echo covers the
  // prompt too, and Enter adds 0x2000 to the 0x104 of ordinary typing.
  EXPECT_EQ(typed(term, u"\r"), 0x2104);
  EXPECT_EQ(sent(term), "ls\n");
  EXPECT_EQ(echo(term), u"$ ls");
  EXPECT_EQ(term->inputLineBreak, 1);
}

TEST_F(Units, InterruptSendsTheLineWithTheKeyAndExpectsItsCaretEcho) {
  VivarTerminal* term = prompted();
  typed(term, u"sleep");
  EXPECT_EQ(typed(term, u"\x03"), 0x2104);
  EXPECT_EQ(sent(term), "sleep\x03");
  EXPECT_EQ(echo(term), u"$ sleep^C");
}

TEST_F(Units, DiscardKey) {
  VivarTerminal* term = cat_terminal();  // no prompt on the output line
  EXPECT_EQ(typed(term, u"\x0f"), 0x104);
  EXPECT_EQ(sent(term), "\x0f") << "passed on unchanged without a prompt";
  term = prompted();
  typed(term, u"ab");
  // With a prompt the key acts like Enter: the child gets "ab" and a line feed, not the byte 0x0f.
  EXPECT_EQ(typed(term, u"\x0f"), 0x6104);
  EXPECT_EQ(sent(term), "ab\n");
}

TEST_F(Units, EditingKeys) {
  // For ^D in the middle, "abc" leaves the cursor at 3, two ^B move it to 1, and ^D removes the
  // "b" under it, giving "ac" with the cursor still at 1. The suspend key sends the pending text
  // before itself, whereas ^G goes out alone and leaves "ab" unsent.
  struct Case {
    const char* name;
    std::u16string keys;
    std::u16string line;
    int cursor;
    std::string sent;
  } cases[] = {
      {"left arrow", u"abc\x1b[D", u"abc", 2, ""},
      {"insert before the cursor", u"abd\x1b[Dc", u"abcd", 3, ""},
      {"ESC and any other character vanish", u"a\x1bxb", u"ab", 2, ""},
      {"unknown control sequence vanishes", u"a\x1b[12Zb", u"ab", 2, ""},
      {"^A then ^F", u"abcd\x01\x06", u"abcd", 1, ""},
      {"^K after ab of abcd", u"abcd\x01\x06\x06\x0b", u"ab", 2, ""},
      {"^E", u"abcd\x01\x05", u"abcd", 4, ""},
      {"backspace and DEL", u"abcd\x08\x7f", u"ab", 2, ""},
      {"^D in the middle deletes under the cursor", u"abc\x02\x02\x04", u"ac", 1, ""},
      {"^D on an empty line goes to the child", u"\x04", u"", 0, "\x04"},
      {"kill clears", u"abc\x15", u"", 0, ""},
      {"suspend key ends the line", u"ab\x1a", u"ab", 2, "ab\x1a"},
      {"other control characters go to the child", u"ab\x07", u"ab", 2, "\x07"},
      {"TAB is text in edit mode", u"a\tb", u"a\tb", 3, ""},
      {"up arrow asks nothing in edit mode", u"ab\x1b[A", u"ab", 2, ""},
  };
  for (const Case& c : cases) {
    VivarTerminal* term = prompted();
    // One key per call means that ESC [ D arrives in three calls, so the editor has to keep an
    // unfinished sequence between calls.
    for (char16_t k : c.keys) typed(term, std::u16string(1, k));
    EXPECT_EQ(line(term), c.line) << c.name;
    EXPECT_EQ(term->input.inputCursorGlyph, c.cursor) << c.name;
    EXPECT_EQ(sent(term), c.sent) << c.name;
    // The three position maps stay the identity.
    const VivarInput* in = &term->input;
    // The bound includes inputChars itself, since the cursor may stand behind the last character
    // and needs an entry there.
    for (int i = 0; i <= in->inputChars; ++i) {
      EXPECT_EQ(in->inputColCharIndex[i], i) << c.name;
      EXPECT_EQ(in->inputGlyphCharIndex[i], i) << c.name;
      EXPECT_EQ(in->inputGlyphColIndex[i], i) << c.name;
    }
    vivar_close_all();
  }
}

TEST_F(Units, CompletionModeSendsTheLineWithTabOnce) {
  VivarTerminal* term = prompted(VIVAR_INPUT_COMPLETION);
  typed(term, u"ls -la");
  // The first TAB hands the child the whole line plus the TAB. From then on the child holds the
  // same text, which is why the next TAB goes without it.
  EXPECT_EQ(typed(term, u"\t"), 0x104);
  EXPECT_EQ(sent(term), "ls -la\t");
  EXPECT_EQ(term->completionRequest, 1);
  EXPECT_EQ(line(term), u"ls -la") << "the line itself is unchanged";
  typed(term, u"\t");
  EXPECT_EQ(sent(term), "\t") << "a second TAB goes alone";
  // Any other key cancels: the shell is told to drop its line first.
  int ops = 0;
  ASSERT_EQ(
      vivarInputPipeWrite(term, VIVAR_WRITE_PLAIN_INPUT, reinterpret_cast<const UNICHAR*>(u"x"), 1),
      0);
  EXPECT_EQ(vivarWrite(term, &ops), 0);
  // Only ^U goes out, so the child forgets its copy. The "x" is inserted in the local line.
  EXPECT_EQ(sent(term), "\x15");
  EXPECT_EQ(term->completionRequest, 0);
  EXPECT_EQ(line(term), u"ls -lax");
}

TEST_F(Units, MetaCommands) {
  // The cases mark out the rule: optional spaces, then a name of letters and digits that starts
  // with a letter, then a colon. The name may be empty, but a leading digit, an inner space or a
  // hyphen makes the line an ordinary command.
  struct Case {
    std::u16string line;
    bool meta;
  } cases[] = {{u"  cd: x", true}, {u"  : x", true},   {u"a1b2:", true},        {u"1cd: x", false},
               {u"c d: x", false}, {u"c-d: x", false}, {u"no delimiter", false}};
  for (const Case& c : cases) {
    VivarTerminal* term = prompted();
    typed(term, c.line);
    int ops = typed(term, u"\n");
    EXPECT_EQ((ops & VIVAR_OP_META) != 0, c.meta) << std::string(c.line.begin(), c.line.end());
    EXPECT_EQ(sent(term).empty(), c.meta) << "a meta command is not sent";
    vivar_close_all();
  }
  VivarTerminal* term = cat_terminal(VIVAR_OPT_NOMETA);
  // Set by hand so that the option, and not the lack of a prompt, decides the result.
  term->commandNumber = 1;
  typed(term, u"  cd: x");
  EXPECT_EQ(typed(term, u"\n") & VIVAR_OP_META, 0) << "never with the no-meta option";
  VivarTerminal* completing = prompted(VIVAR_INPUT_COMPLETION);
  typed(completing, u"  cd: x");
  EXPECT_EQ(typed(completing, u"\t"), 0x1904) << "the caller completes meta commands";
}

TEST_F(Units, LineLimitsAndChunks) {
  VivarTerminal* term = prompted();
  StderrCapture capture;
  // One character more than the line holds: 4095 are kept and the last is dropped with a single
  // warning.
  typed(term, std::u16string(4096, u'q'));
  EXPECT_EQ(term->input.inputChars, 4095);
  EXPECT_EQ(capture.text(), "vivarInsertChar: Warning - input line buffer overflow\n");
  vivarClearInputLine(term);
  typed(term, std::u16string(100, u'\u20ac'));
  typed(term, u"\n");
  std::string bytes = sent(term);
  std::string euros;
  // Each euro sign is three bytes, 300 in all. Since 42 of them take 126 bytes, the 43rd starts at
  // byte 127 and would be cut in two at 128.
  for (int i = 0; i < 100; ++i) euros += "\xe2\x82\xac";
  EXPECT_EQ(bytes, euros + "\n") << "no character lost at a 128-byte chunk boundary";
}

TEST_F(Units, OutputLineInterpretation) {
  // In the delete case the carriage return puts the cursor at 0, ESC[1C moves it to 1, and ESC[2P
  // takes out "b" and "c", leaving "adef".
  struct Case {
    const char* name;
    std::u16string text;
    int ops;
    std::u16string line;
  } cases[] = {
      {"carriage return overwrites", u"abc\rX\n", 0x2404, u"Xbc"},
      {"bell", u"\aab", 0x40C, u"ab"},
      {"form feed clears", u"abc\f", 0x14, u""},
      {"backspace then overwrite", u"abc\b\bZ", 0x404, u"aZc"},
      {"insert mode", u"abc\r\x1b[4hX\x1b[4l", 0x404, u"Xabc"},
      {"erase to end of line", u"abcdef\r\x1b[3C\x1b[K", 0x404, u"abc"},
      {"delete characters", u"abcdef\r\x1b[1C\x1b[2P", 0x404, u"adef"},
      {"TAB is kept", u"a\tb", 0x404, u"a\tb"},
  };
  for (const Case& c : cases) {
    VivarTerminal* term = cat_terminal();
    // Feed until the text is used up or a pass yields news of its own.
    int ops = process(term, c.text);
    // One pass may stop with characters left over. The loop ends at a line feed or a clear because
    // another pass would replace the operation bits that the case compares.
    while (term->output.decodedChars > 0 && !(ops & (VIVAR_OP_NEWLINE | VIVAR_OP_CLEAR)))
      ops = process(term, u"");
    EXPECT_EQ(ops, c.ops) << c.name;
    EXPECT_EQ(output_line(term), c.line) << c.name;
    vivar_close_all();
  }
}

TEST_F(Units, ResizeInScreenModeStartsAFreshScreen) {
  char* argv[] = {arg("/bin/cat"), nullptr};
  int index = open_terminal(argv, VIVAR_OPT_NOPTY, nullptr, VIVAR_SHELL_UNKNOWN);
  VivarTerminal* term = record(index);
  ASSERT_EQ(vivarSwitchToScreenMode(term), 0);
  // Rows are counted from the bottom, so on 24 rows this region spans rows 21 down to 4. Its top
  // lies outside a screen of 10 rows, so the resize has to set the region to the full 9 to 0.
  process(term, u"\x1b[3;20r");
  ASSERT_EQ(vivar_resize(index, 10, 40), 0);
  EXPECT_EQ(term->output.scrollTop, 9);
  EXPECT_EQ(term->output.scrollBottom, 0);
  EXPECT_EQ(term->output.cursorRow, 9);
  process(term, u"\x1b[10;1H\n\n");  // scrolls inside the new size
  EXPECT_EQ(term->output.cursorRow, 0);
}

TEST_F(Units, PromptsAndCommandNumbers) {
  // A prompt character counts only when a space follows, and the spaces after it belong to the
  // prompt: "$   a" gives 1 + 3 = 4, a bare "$" gives 0. Text in front is included, hence 13 for
  // the fourth case.
  struct Case {
    std::u16string line;
    int prompt;
  } cases[] = {{u"$", 0}, {u"$   a", 4}, {u"$ ab", 2}, {u"user@host:~# ", 13}, {u"plain", 0}};
  for (const Case& c : cases) {
    VivarTerminal* term = cat_terminal();
    process(term, c.line);
    EXPECT_EQ(term->output.promptChars, c.prompt) << std::string(c.line.begin(), c.line.end());
    EXPECT_EQ(term->commandNumber, c.prompt ? 1 : 0);
    vivar_close_all();
  }
  // The counter runs 1 to 0xFFFF and then starts again at 1.
  VivarTerminal* term = cat_terminal();
  // Zero stands for no prompt, so the counter has to skip it when it wraps.
  term->promptCounter = 0xFFFF;
  process(term, u"$ ");
  EXPECT_EQ(term->commandNumber, 1);
  // Overwriting the prompt so that none remains forgets it and wakes the
  // input side with an empty record.
  process(term, u"\rplain");
  EXPECT_EQ(term->commandNumber, 0);
  EXPECT_EQ(term->output.promptChars, 0);
  unsigned char record[8];
  // Eight bytes are asked for but four arrive: a bare record header with a zero length and a zero
  // type, and no text.
  EXPECT_EQ(read(term->inputPipeRead, record, sizeof record), 4);
  EXPECT_EQ(record[0] | record[1] | record[2] | record[3], 0);
}

TEST_F(Units, ErrorOutputFirstWithItsLeadingNewlineInterleaved) {
  VivarTerminal* term = cat_terminal(VIVAR_OPT_STDERR);
  int out[2], err[2];
  ASSERT_EQ(pipe(out), 0);
  ASSERT_EQ(pipe(err), 0);
  ASSERT_EQ(write(err[1], "\nerr", 4), 4);
  ASSERT_EQ(write(out[1], "out", 3), 3);
  VivarOutput* o = &term->output;
  // The terminal's own descriptors are kept and put back before the test pipes are closed;
  // otherwise it would be left polling descriptor numbers it does not own.
  int saved1 = o->pollFDs[1].fd, saved2 = o->pollFDs[2].fd;
  o->pollFDs[1].fd = out[0];
  o->pollFDs[2].fd = err[0];
  o->pollFDs[1].revents = o->pollFDs[2].revents = POLLIN;
  EXPECT_EQ(vivarReceiveData(term, 1), 7);
  o->pollFDs[1].fd = saved1;
  o->pollFDs[2].fd = saved2;
  for (int fd : {out[0], out[1], err[0], err[1]}) close(fd);
  // The line feed that opens the error text comes first, then "out" at 1 to 3, then "err" at 4 to
  // 6. Only the latter carries the stderr style.
  EXPECT_EQ(std::u16string(reinterpret_cast<char16_t*>(o->decodedOutput), 7), u"\nouterr");
  EXPECT_EQ(o->decodedStyle[0], VIVAR_STYLE_STDOUT) << "the leading newline";
  EXPECT_EQ(o->decodedStyle[1], VIVAR_STYLE_STDOUT);
  EXPECT_EQ(o->decodedStyle[4], VIVAR_STYLE_STDERR);
}

TEST_F(Units, ScreenModeEdgesAndScrolling) {
  VivarTerminal* term = cat_terminal();
  ASSERT_EQ(vivarSwitchToScreenMode(term), 0);
  EXPECT_EQ(term->input.inputMode, VIVAR_INPUT_RAW);
  VivarOutput* out = &term->output;
  std::u16string hundred;
  for (int i = 0; i < 100; ++i) hundred += static_cast<char16_t>('a' + i % 26);
  // The first 80 characters fill the row; the other 20 each replace the cell in column 79. The
  // last has index 99, and 99 % 26 is 21, so a "v" remains.
  process(term, hundred);
  EXPECT_EQ(out->cursorCol, 79) << "the cursor does not wrap";
  EXPECT_EQ(vivarScreenRow(term, 23)[79], 'a' + 99 % 26)
      << "the last character overwrote that cell";
  // LF on the bottom row of the scrolling region deletes its top row.
  process(term, u"\x1b[5;20r");
  // On 24 rows the region's top is 24 - 5 = 19 and its bottom 24 - 20 = 4, so this text lands on
  // the bottom row of the region.
  process(term, u"\x1b[20;1Hbottom");
  int vals = 0, row = 0;
  int ops = process(term, u"\n", &vals, &row);
  EXPECT_EQ(ops, VIVAR_OP_SCREEN | VIVAR_OP_DELETE);
  EXPECT_EQ(vals, 1);
  EXPECT_EQ(row, out->scrollTop);
  EXPECT_EQ(out->scrollTop, 19);
  EXPECT_EQ(out->scrollBottom, 4);
  // The region moved up: "bottom" is now on the row above.
  EXPECT_EQ(vivarScreenRow(term, 5)[0], 'b');
  EXPECT_EQ(vivarScreenRow(term, 4)[0], ' ');
  // Leaving the alternate screen returns to line mode with a clean line.
  ops = process(term, u"\x1b[?1049l");
  EXPECT_EQ(out->outputMode, VIVAR_OUTPUT_LINE);
  EXPECT_EQ(out->outputChars, 0);
}

TEST_F(Units, StreamTerminators) {
  VivarTerminal* nonul = cat_terminal(VIVAR_OPT_NONUL);
  const UNICHAR ten[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 0};
  const UNICHAR eleven[] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', 'a', 0};
  const UNICHAR empty[] = {0};
  VivarTerminal* plain = cat_terminal();
  StderrCapture capture;
  // The refused switches come first, so the mode check after them shows that failure changes
  // nothing. Ten characters are the longest terminator accepted, and without the no-NUL option
  // only a null pointer will do.
  EXPECT_EQ(vivarSwitchToStreamMode(nonul, 0, eleven), -1);
  EXPECT_EQ(vivarSwitchToStreamMode(nonul, 0, empty), -1);
  EXPECT_EQ(vivarSwitchToStreamMode(plain, 0, ten), -1);
  EXPECT_EQ(nonul->output.outputMode, VIVAR_OUTPUT_LINE) << "mode unchanged on failure";
  EXPECT_EQ(vivarSwitchToStreamMode(nonul, VIVAR_OP_XMLSTREAM, ten), 0);
  EXPECT_EQ(vivarSwitchToStreamMode(plain, 0, nullptr), 0);
  EXPECT_EQ(capture.text(),
            "vivarSwitchToStreamMode: Error - terminator string too long\n"
            "vivarSwitchToStreamMode: Error - null terminator string not allowed\n"
            "vivarSwitchToStreamMode: Error - terminator string must be NUL\n");
}

// A complete or dropped sequence reports how many characters to skip, an incomplete one 0, so that
// the caller can try again with more text. A carriage return inside a CSI is left in the text (3
// of 4 used), but the cancel character is swallowed (4 of 4).
TEST(EscapeParser, RecognisesAndBoundsSequences) {
  // An omitted parameter is reported as -1, so it differs from a typed 0. The plain escape is
  // written as two literals because a hex escape takes in every hex digit that follows, the 7
  // included.
  struct Case {
    const char* name;
    std::u16string text;
    int status;
    int used;
    int kind;
    char16_t final;
    std::vector<int> params;
  } cases[] = {
      {"cursor position", u"\x1b[12;5Hx", VIVAR_ESC_COMPLETE, 7, VIVAR_ESC_CSI, u'H', {12, 5}},
      {"missing parameters", u"\x1b[;7H", VIVAR_ESC_COMPLETE, 5, VIVAR_ESC_CSI, u'H', {-1, 7}},
      {"private mode", u"\x1b[?1049h", VIVAR_ESC_COMPLETE, 8, VIVAR_ESC_CSI, u'h', {1049}},
      {"plain escape",
       u"\x1b"
       "7",
       VIVAR_ESC_COMPLETE,
       2,
       VIVAR_ESC_PLAIN,
       u'7',
       {}},
      {"incomplete", u"\x1b[12", VIVAR_ESC_INCOMPLETE, 0, VIVAR_ESC_CSI, 0, {}},
      {"lone ESC", u"\x1b", VIVAR_ESC_INCOMPLETE, 0, VIVAR_ESC_PLAIN, 0, {}},
      {"OSC with BEL", u"\x1b]7700;html\a", VIVAR_ESC_COMPLETE, 12, VIVAR_ESC_OSC, 0, {}},
      {"OSC with ST", u"\x1b]0;t\x1b\\", VIVAR_ESC_COMPLETE, 7, VIVAR_ESC_OSC, 0, {}},
      {"control inside CSI ends it", u"\x1b[1\r", VIVAR_ESC_DROPPED, 3, VIVAR_ESC_CSI, 0, {}},
      {"cancel", u"\x1b[1\x18", VIVAR_ESC_DROPPED, 4, VIVAR_ESC_CSI, 0, {}},
      {"device control string skipped",
       u"\x1bPq#0\x1b\\",
       VIVAR_ESC_DROPPED,
       7,
       VIVAR_ESC_PLAIN,
       0,
       {}},
      {"ESC ESC drops the first", u"\x1b\x1b[A", VIVAR_ESC_DROPPED, 1, VIVAR_ESC_PLAIN, 0, {}},
  };
  for (const Case& c : cases) {
    VivarEscapeSequence seq;
    int used = -1;
    int status = vivarParseEscape(reinterpret_cast<const UNICHAR*>(c.text.data()),
                                  static_cast<int>(c.text.size()), &seq, &used);
    EXPECT_EQ(status, c.status) << c.name;
    EXPECT_EQ(used, c.used) << c.name;
    if (status != VIVAR_ESC_COMPLETE) continue;
    EXPECT_EQ(seq.kind, c.kind) << c.name;
    EXPECT_EQ(seq.final, c.final) << c.name;
    for (size_t i = 0; i < c.params.size(); ++i) EXPECT_EQ(seq.params[i], c.params[i]) << c.name;
  }
  // An endless string is dropped instead of stalling the output for good.
  std::u16string endless = u"\x1b]0;" + std::u16string(3000, u'x');
  VivarEscapeSequence seq;
  int used = 0;
  EXPECT_EQ(vivarParseEscape(reinterpret_cast<const UNICHAR*>(endless.data()),
                             static_cast<int>(endless.size()), &seq, &used),
            VIVAR_ESC_DROPPED);
  // Of the 3004 characters exactly the limit is consumed; the rest stay for later calls.
  EXPECT_EQ(used, VIVAR_ESC_MAX_LENGTH);
}

}  // namespace
