// Screen mode: vi in the session, and the session's grid compared row by
// row, style by style and at the cursor with a reference emulator fed the
// same bytes.
#include <poll.h>
#include <unistd.h>
#include <vterm.h>

#include <fstream>
#include <string>
#include <vector>

#include "sessionHarness.h"
#include "vivar/ptystream.h"

namespace {

using namespace vornixtest;

// Checks the full-screen grid that the session builds in the document. One test drives vi live and
// watches the mode go on and off; the other records what vi writes under scripted keys, cuts off a
// leave sequence if there is one, and replays the rest twice, through cat into the session and
// straight into libvterm. Both results become a Grid, so text, styles and cursor compare directly.
// The harness opens the session at 24 by 80 with literals of its own, so these constants have to
// agree with it.
const int kRows = 24, kCols = 80;

// The class the page styles a cell with ("" for plain text).
struct Cell {
  char16_t ch = u' ';
  std::string style;
};
struct Grid {
  // An int does not convert implicitly to a row, so the braces still select the count-and-value
  // constructor: 24 rows of 80 blank cells.
  std::vector<std::vector<Cell>> cells{kRows, std::vector<Cell>(kCols)};
  // Stays -1 when the caret is in none of the grid's text nodes, which then fails against the
  // reference, whose cursor is always set.
  int cursorRow = -1, cursorCol = -1;  // from the top
  std::string RowText(int r) const {
    std::string s;
    for (const Cell& c : cells[r]) s += c.ch < 0x80 ? static_cast<char>(c.ch) : '?';
    return s;
  }
  std::string RowStyles(int r) const {
    std::string s;
    for (const Cell& c : cells[r]) s += c.style.empty() ? '.' : c.style[0];
    return s;
  }
};

Grid ReferenceGrid(const std::string& bytes) {
  VTerm* vt = vterm_new(kRows, kCols);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  // libvterm ignores the switch to the alternate screen unless this is on, so it has to come
  // before the input.
  vterm_screen_enable_altscreen(screen, 1);
  vterm_screen_reset(screen, 1);
  // The terminal description promises no automatic margins.
  const char noWrap[] = "\x1b[?7l";
  vterm_input_write(vt, noWrap, sizeof noWrap - 1);
  vterm_input_write(vt, bytes.data(), bytes.size());
  Grid g;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      VTermScreenCell cell;
      vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
      Cell& ours = g.cells[r][c];
      // A zero first character means that nothing is drawn in the cell, which counts as a space
      // here.
      ours.ch = cell.chars[0] ? static_cast<char16_t>(cell.chars[0]) : u' ';
      // Bold and reverse together add up to 2 and end as boldstyle, as bold alone does with 1.
      int attributes = cell.attrs.bold + cell.attrs.underline + cell.attrs.blink +
                       cell.attrs.reverse;
      // One attribute has a style of its own; any other mix shows bold.
      if (attributes == 1 && cell.attrs.underline)
        ours.style = "underlinestyle";
      else if (attributes == 1 && cell.attrs.blink)
        ours.style = "blinkstyle";
      else if (attributes == 1 && cell.attrs.reverse)
        ours.style = "inversestyle";
      else if (attributes > 0)
        ours.style = "boldstyle";
    }
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
  g.cursorRow = pos.row;
  g.cursorCol = pos.col;
  vterm_free(vt);
  return g;
}

// What `argv` writes to a terminal described as ours while it is given
// `keys`, each once the screen has settled.
std::string RecordProgram(std::vector<const char*> argv, const std::vector<std::string>& keys) {
  std::string info = std::string("TERMINFO=") + VORNIX_TERMINFO_DIR;
  std::string term = "TERM=vivar";
  char* env[] = {term.data(), info.data(), nullptr};
  argv.push_back(nullptr);
  PTY pty;
  if (pty_create_env(&pty, const_cast<char* const*>(argv.data()), kRows, kCols, 0, 0, -1, 1, 0, 0,
                     0, env) != 0)
    return "";
  std::string bytes;
  auto settle = [&] {
    // The program has drawn its screen when it stays quiet for a while.
    for (;;) {
      struct pollfd p = {pty.ptyFD, POLLIN, 0};
      // The first byte may take up to 5 seconds, since the program has to start; once something
      // has arrived, 400 ms of silence counts as settled.
      if (poll(&p, 1, bytes.empty() ? 5000 : 400) <= 0) return;
      char buf[4096];
      ssize_t n = read(pty.ptyFD, buf, sizeof buf);
      if (n <= 0) return;
      bytes.append(buf, n);
    }
  };
  settle();
  for (const std::string& k : keys) {
    if (write(pty.ptyFD, k.data(), k.size()) != static_cast<ssize_t>(k.size())) break;
    settle();
  }
  pty_close(&pty);
  return bytes;
}

class ScreenTest : public SessionTest {
 protected:
  std::string SampleFile() {
    std::string path = packageDir_ + "/sample.txt";
    std::ofstream out(path);
    for (int i = 1; i <= 60; ++i) {
      out << "line " << i << "\tcaf\xc3\xa9";
      if (i % 7 == 0) out << ' ' << std::string(100, 'x');
      out << "\n";
    }
    return path;
  }
  voCOMPtr<voIDOMNode> Screen() { return ById("screen0"); }
  bool InScreenMode() {
    bool mode = false;
    session_->GetScreenMode(&mode);
    return mode;
  }

  // The grid as the document shows it, with the caret as the cursor.
  Grid DocumentGrid() {
    Grid g;
    auto rows = ElementChildren(Screen().get());
    EXPECT_EQ(rows.size(), static_cast<size_t>(kRows));
    voCOMPtr<voISelectionController> controller;
    terminal_->GetSelectionController(controller.OutParam());
    voCOMPtr<voISelection> selection;
    controller->GetSelection(voISelectionController::SELECTION_NORMAL, selection.OutParam());
    voCOMPtr<voIDOMNode> focus;
    selection->GetFocusNode(focus.OutParam());
    int32_t focusOffset = 0;
    selection->GetFocusOffset(&focusOffset);
    for (int r = 0; r < kRows && r < static_cast<int>(rows.size()); ++r) {
      EXPECT_EQ(AttributeOf(rows[r].get(), "cols"), "80");
      EXPECT_EQ(AttributeOf(rows[r].get(), "rows"), "1");
      int c = 0;
      voCOMPtr<voIDOMNode> piece;
      rows[r]->GetFirstChild(piece.OutParam());
      while (piece) {
        std::string style = AttributeOf(piece.get(), "class");
        voCOMPtr<voIDOMNode> textNode = piece;
        // Plain text sits in the row directly, while a styled run is an element around its text;
        // the focus is compared with the text node in both cases.
        if (!style.empty()) piece->GetFirstChild(textNode.OutParam());
        if (VO_SameObject(textNode.get(), focus.get())) {
          g.cursorRow = r;
          // With 12 characters before this piece and a focus offset of 3, the cursor is in column
          // 15, counted from 0.
          g.cursorCol = c + focusOffset;
        }
        voString text;
        if (textNode) textNode->GetNodeValue(text);
        for (char16_t ch : text) {
          if (c < kCols) g.cells[r][c] = Cell{ch, style};
          ++c;
        }
        voCOMPtr<voIDOMNode> next;
        piece->GetNextSibling(next.OutParam());
        piece = next;
      }
    }
    return g;
  }
};

TEST_F(ScreenTest, ViSwitchesToScreenModeAndLeavingItReturnsToEntries) {
  StartShell();
  std::string file = SampleFile();
  PRInt32 n = EntryNumber();
  Type("vi -u NONE -N " + file + "\n");
  ASSERT_TRUE(WaitFor([&] {
    return InScreenMode() && TextOf(Screen().get()).find("line 1 ") != std::string::npos;
  })) << Html();
  auto rows = ElementChildren(Screen().get());
  ASSERT_EQ(rows.size(), static_cast<size_t>(kRows));
  EXPECT_EQ(TextOf(rows[0].get()).substr(0, 6), "line 1");
  EXPECT_EQ(AttributeOf(Screen().get(), "class"), "screen");

  Type(":q\r");
  ASSERT_TRUE(WaitFor([&] { return !InScreenMode() && EntryNumber() > n; })) << Html();
  EXPECT_FALSE(Screen()) << "the grid is not kept";
  ASSERT_TRUE(RunCommand("echo after")) << Html();
  EXPECT_EQ(OutputOf(EntryNumber() - 1), "after");
  EXPECT_EQ(CommandOf(EntryNumber() - 1), "echo after") << "typing shows again";
}

TEST_F(ScreenTest, ViGridMatchesTheReference) {
  if (access("/usr/bin/vi", X_OK) != 0) GTEST_SKIP() << "no vi";
  std::string file = SampleFile();
  std::string bytes = RecordProgram({"/usr/bin/vi", "-u", "NONE", "-N", file.c_str()},
                                    {"jjjw", "\x06", "/caf\r", "Oinserted\x1b", ":set hls\r"});
  ASSERT_FALSE(bytes.empty());
  // Compare the screen as it stands before vi leaves it.
  size_t leave = bytes.rfind("\x1b[?1049l");
  if (leave != std::string::npos) bytes.resize(leave);
  std::string recording = packageDir_ + "/vi.bytes";
  std::ofstream(recording, std::ios::binary) << bytes;

  StartShell();
  // The read keeps the shell from prompting over the grid until Enter is typed below; printf then
  // sends the leave sequence that the recording lacks.
  Type("cat " + recording + "; read x; printf '\\033[?1049l'\n");
  ASSERT_TRUE(WaitFor([&] { return InScreenMode(); })) << Html();
  // Screen mode can begin with the first bytes of the recording, while the rest is still on its
  // way.
  Settle(300);
  Grid ours = DocumentGrid();
  Grid ref = ReferenceGrid(bytes);
  for (int r = 0; r < kRows; ++r) {
    EXPECT_EQ(ours.RowText(r), ref.RowText(r)) << "row " << r;
    EXPECT_EQ(ours.RowStyles(r), ref.RowStyles(r)) << "styles of row " << r;
  }
  EXPECT_EQ(ours.cursorRow, ref.cursorRow);
  EXPECT_EQ(ours.cursorCol, ref.cursorCol);
  Type("\n");
  ASSERT_TRUE(WaitFor([&] { return !InScreenMode(); })) << Html();
}

}  // namespace
