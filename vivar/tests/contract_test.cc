// The values a caller of vivar_read acts on: operation rows and counts,
// character styles and opcodes, for output that real programs write.
#include <unistd.h>

#include "terminalFixture.h"

namespace {

using namespace vivartest;

const int kRows = 24, kCols = 80;

class Contract : public TerminalTest {
 protected:
  // A terminal whose child writes `printf_format` and then waits, so that the
  // output's end plays no part.
  int run_printf(const std::string& printf_format) {
    // The format is put between single quotes for the shell and so must not contain one. The text
    // is a member so that the pointer handed to arg outlives this call; the next call replaces it.
    script_ = "printf '" + printf_format + "'; read x";
    char* argv[] = {arg("/bin/sh"), arg("-c"), arg(script_.c_str()), nullptr};
    return open_terminal(argv, 0, nullptr, VIVAR_SHELL_UNKNOWN, kRows, kCols);
  }
  // The first piece with all of `ops` set, after everything before it.
  Piece first_with(int index, int ops, std::vector<Piece>* seen = nullptr) {
    auto pieces = read_pieces_until(index, [ops](const Piece& p) { return has(p, ops); });
    if (seen) *seen = pieces;
    // The reading may also stop without a match. The empty Piece returned then makes the caller's
    // expectations fail, instead of passing off the last piece as the one wanted.
    return !pieces.empty() && has(pieces.back(), ops) ? pieces.back() : Piece();
  }
  std::string script_;
};

TEST_F(Contract, ScrollRegionTopRowInOpvalsAndBottomRowInBufRow) {
  int index = run_printf("\\033[?1049h\\033[5;20r");
  Piece p = first_with(index, VIVAR_OP_SCREEN | VIVAR_OP_SCROLL);
  ASSERT_TRUE(has(p, VIVAR_OP_SCROLL));
  // The sequence counts rows from 1 at the top, the library from 0 at the bottom: row 5 becomes 24
  // - 5 = 19 and row 20 becomes 24 - 20 = 4.
  EXPECT_EQ(p.vals, kRows - 5) << "row 5 from the top";
  EXPECT_EQ(p.row, kRows - 20) << "row 20 from the top";
}

TEST_F(Contract, AttributeStylesAndBlankCells) {
  struct Case {
    const char* sgr;
    uint16_t style;
  } cases[] = {
      {"4", 0x204}, {"5", 0x404}, {"7", 0x804}, {"1", VIVAR_STYLE_BOLD | VIVAR_STYLE_STDOUT},
      {"1;4", VIVAR_STYLE_BOLD | VIVAR_STYLE_UNDERLINE | VIVAR_STYLE_STDOUT}, {"0", 4},
  };
  std::string format = "\\033[?1049h\\033[H";
  // Each X is followed by a reset, so that one case's attribute does not carry over into the next.
  for (const Case& c : cases) format += std::string("\\033[") + c.sgr + "mX\\033[0m";
  int index = run_printf(format);
  std::vector<Piece> seen;
  Piece top;
  read_pieces_until(index, [&](const Piece& p) {
    // The top row may be reported several times while it fills up. The latest report is kept until
    // it starts with all six X.
    if (has(p, VIVAR_OP_SCREEN | VIVAR_OP_OUTPUT) && p.row == kRows - 1 && p.ascii()[0] == 'X')
      top = p;
    return top.text.size() > 0 && top.ascii().find("XXXXXX") == 0;
  });
  ASSERT_EQ(top.style.size(), static_cast<size_t>(kCols)) << top.ascii();
  for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
    EXPECT_EQ(top.style[i], cases[i].style) << "SGR " << cases[i].sgr;
  // Columns 6 to 79 were not written to, yet they are expected to carry the plain output style,
  // not 0.
  for (int col = 6; col < kCols; ++col) EXPECT_EQ(top.style[col], VIVAR_STYLE_STDOUT) << col;

  // The same values in line mode.
  int line = run_printf("\\033[4mu\\033[0m\\n");
  Piece p = first_with(line, VIVAR_OP_LINE | VIVAR_OP_NEWLINE);
  ASSERT_EQ(p.ascii(), "u");
  EXPECT_EQ(p.style[0], 0x204);
}

TEST_F(Contract, ABoldPromptIsRecognisedAndCarriesThePromptStyle) {
  int index = run_printf("\\033[1m$\\033[0m done\\n");
  Piece p = first_with(index, VIVAR_OP_LINE | VIVAR_OP_NEWLINE);
  EXPECT_EQ(p.ascii(), "$ done");
  EXPECT_TRUE(has(p, VIVAR_OP_PROMPT)) << p.ops;
  ASSERT_EQ(p.style.size(), 6u);
  // The prompt style replaces bold instead of being added to it. The prompt is the 2 characters "$
  // ", with the blank that was written after the reset; the other 4 are plain output.
  EXPECT_EQ(p.style[0], VIVAR_STYLE_PROMPT);
  EXPECT_EQ(p.style[1], VIVAR_STYLE_PROMPT);
  for (int i = 2; i < 6; ++i) EXPECT_EQ(p.style[i], VIVAR_STYLE_STDOUT);
}

TEST_F(Contract, RestoringACursorThatWasNeverSavedGoesHome) {
  // ?47 switches screens without saving the cursor (?1049 saves it).
  int index = run_printf("\\033[?47h\\033[5;5H\\0338X");
  Piece p = first_with(index, VIVAR_OP_SCREEN | VIVAR_OP_OUTPUT);
  EXPECT_EQ(p.row, kRows - 1);
  EXPECT_EQ(p.ascii()[0], 'X') << p.ascii();
  EXPECT_EQ(p.crow, kRows - 1);
  EXPECT_EQ(p.ccol, 1);
}

TEST_F(Contract, BellIsReportedAtAPrompt) {
  // No line break follows, so the bell has to be reported while the line is still unfinished.
  int index = run_printf("$ \\007");
  std::vector<Piece> seen;
  Piece p = first_with(index, VIVAR_OP_BELL, &seen);
  EXPECT_TRUE(has(p, VIVAR_OP_BELL)) << describe(seen);
}

TEST_F(Contract, RowCountsAreClampedToTheScreen) {
  struct Case {
    const char* sequence;
    int op;
    int count;
  } cases[] = {
      {"\\033[3;1H\\033[99999L", VIVAR_OP_INSERT, kRows - 2},
      {"\\033[3;1H\\033[99999M", VIVAR_OP_DELETE, kRows - 2},
      {"\\033[2;10r\\033[8;1H\\033[99999L", VIVAR_OP_INSERT, 3},
  };
  for (const Case& c : cases) {
    int index = run_printf(std::string("\\033[?1049h") + c.sequence);
    Piece p = first_with(index, VIVAR_OP_SCREEN | c.op);
    EXPECT_EQ(p.vals, c.count) << c.sequence;
    vivar_close(index);
  }
}

TEST_F(Contract, ColumnMovesPastTheEndOfALinePadWithBlanks) {
  struct Case {
    const char* format;
    const char* line;
  } cases[] = {
      {"ab\\033[6Gc\\n", "ab   c"},
      {"ab\\033[3Cc\\n", "ab   c"},
      {"abcdef\\033[3Gx\\n", "abxdef"},
  };
  for (const Case& c : cases) {
    int index = run_printf(c.format);
    Piece p = first_with(index, VIVAR_OP_LINE | VIVAR_OP_NEWLINE);
    EXPECT_EQ(p.ascii(), c.line) << c.format;
    for (uint16_t s : p.style) EXPECT_EQ(s, VIVAR_STYLE_STDOUT) << c.format;
    vivar_close(index);
  }
}

TEST_F(Contract, ALineLongerThanTheLimitGoesOnOnTheNextLine) {
  // Writes 6003 x without a line break; the first echo then ends that line. It should arrive as
  // 4095 and 6003 - 4095 = 1908 characters, followed by the 3 of "end".
  script_ = "head -c 6003 /dev/zero | tr '\\000' x; echo; echo end; read x";
  char* argv[] = {arg("/bin/sh"), arg("-c"), arg(script_.c_str()), nullptr};
  int index = open_terminal(argv, 0, nullptr, VIVAR_SHELL_UNKNOWN);
  auto pieces = read_pieces_until(index, [](const Piece& p) { return p.ascii() == "end"; });
  std::vector<size_t> lines;
  for (const Piece& p : pieces)
    if (has(p, VIVAR_OP_LINE | VIVAR_OP_NEWLINE)) lines.push_back(p.text.size());
  EXPECT_EQ(lines, (std::vector<size_t>{4095, 6003 - 4095, 3})) << describe(pieces);
}

// Every line a program writes arrives, also when it exits right after
// writing them and its end is seen while decoded lines still wait.
TEST_F(Contract, LinesWrittenJustBeforeTheEndAllArrive) {
  // Whether the end is seen while lines still wait depends on timing, hence the repeated runs.
  for (int run = 0; run < 10; ++run) {
    char* argv[] = {arg("/usr/bin/seq"), arg("1"), arg("300"), nullptr};
    int index = open_terminal(argv, 0, nullptr, VIVAR_SHELL_UNKNOWN);
    // The condition is not met by any piece, so reading goes on until the end is reported.
    auto pieces = read_pieces_until(index, [](const Piece&) { return false; });
    int expected = 1;
    // The count moves on only when the next number in order arrives. A lost line would hold it at
    // that number, so 301 means that all 300 came in sequence.
    for (const Piece& p : pieces)
      if (has(p, VIVAR_OP_LINE | VIVAR_OP_NEWLINE) && p.ascii() == std::to_string(expected))
        ++expected;
    EXPECT_EQ(expected, 301) << "run " << run;
    EXPECT_EQ(pieces.back().result, -2);
    vivar_close(index);
  }
}

// Rows still waiting to be reported when the program's output ends are all
// reported before the end.
TEST_F(Contract, ScreenRowsWaitingAtTheEndAreDelivered) {
  for (int run = 0; run < 10; ++run) {
    // The program exits as soon as it has written, with no `read x` to hold it, so its end can
    // arrive before the rows are reported.
    char* argv[] = {arg("/usr/bin/printf"), arg("\\033[?1049h\\033[2J\\033[3;1Hthree\\033[5;1Hfive"),
                    nullptr};
    int index = open_terminal(argv, 0, nullptr, VIVAR_SHELL_UNKNOWN, kRows, kCols);
    auto pieces = read_pieces_until(index, [](const Piece&) { return false; });
    std::set<std::string> rows;
    for (const Piece& p : pieces)
      if (has(p, VIVAR_OP_SCREEN | VIVAR_OP_OUTPUT)) {
        std::string a = p.ascii();
        // Rows come padded with blanks, so only the first word is kept. The set makes a row that
        // is reported twice count once.
        rows.insert(a.substr(0, a.find(' ')));
      }
    EXPECT_TRUE(rows.count("three") && rows.count("five")) << "run " << run << describe(pieces);
    EXPECT_EQ(pieces.back().result, -2);
    vivar_close(index);
  }
}

}  // namespace
