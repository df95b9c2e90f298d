// Screen mode driven by real full-screen programs, compared grid against
// grid with a reference terminal emulator fed the same bytes.
#include <ctype.h>
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <unistd.h>
#include <vterm.h>

#include <chrono>
#include <string>
#include <vector>

#include "terminalFixture.h"
#include "vivar/ptystream.h"

namespace {

using namespace vivartest;

// Checks screen mode by recording what a full-screen program writes, then replaying those bytes
// twice: through the terminal under test, whose pieces are assembled into a grid, and through
// libvterm. Text, attributes and cursor of the two grids must agree, so both use the same fixed
// size and the same convention of rows counted from the top. A last test skips the recording and
// drives less live, to see screen mode entered and left again.
const int kRows = 24, kCols = 80;
// Only these four attributes are compared; reference_grid sets no others, so our_grid masks the
// remaining style bits away.
const uint16_t kAttributes =
    VIVAR_STYLE_BOLD | VIVAR_STYLE_UNDERLINE | VIVAR_STYLE_BLINK | VIVAR_STYLE_INVERSE;

std::string terminfo_dir() {
  return VIVAR_TEST_TERMINFO_DIR;
}

// Reads from `fd` until nothing has come for `quiet_ms` (at most `limit_ms`).
void read_settled(int fd, std::string* out, int quiet_ms = 400, int limit_ms = 8000) {
  auto start = std::chrono::steady_clock::now();
  auto last = start;
  for (;;) {
    auto now = std::chrono::steady_clock::now();
    if (now - start > std::chrono::milliseconds(limit_ms)) return;
    // Quiet counts only once `out` holds something. The first call therefore waits up to the limit
    // for a slow program to start, while later calls on the same string return after 400 ms even
    // if a key brought no output.
    if (now - last > std::chrono::milliseconds(quiet_ms) && !out->empty()) return;
    struct pollfd p = {fd, POLLIN, 0};
    if (poll(&p, 1, 50) <= 0) continue;
    char buf[4096];
    ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) return;
    out->append(buf, n);
    last = std::chrono::steady_clock::now();
  }
}

// What a program writes to a terminal described as "vivar" while it is
// given `keys` (one string per settled screen).
std::string record_program(std::vector<const char*> argv, const std::vector<std::string>& keys) {
  std::string info = "TERMINFO=" + terminfo_dir();
  char* env[] = {arg("TERM=vivar"), arg(info.c_str()), arg("LESSHISTFILE=-"), arg("LESS="),
                 nullptr};
  argv.push_back(nullptr);
  PTY pty;
  // An empty recording makes compare fail at its first assertion.
  if (pty_create_env(&pty, const_cast<char* const*>(argv.data()), kRows, kCols, 0, 0, -1, 1, 0, 0,
                     0, env) != 0)
    return "";
  std::string bytes;
  read_settled(pty.ptyFD, &bytes);
  for (const std::string& k : keys) {
    if (write(pty.ptyFD, k.data(), k.size()) != static_cast<ssize_t>(k.size())) break;
    read_settled(pty.ptyFD, &bytes);
  }
  pty_close(&pty);
  return bytes;
}

struct Grid {
  std::vector<std::u16string> chars;
  std::vector<std::vector<uint16_t>> attrs;
  int cursorRow = -1, cursorCol = -1;  // from the top
  // Both grids start as plain blanks, so a row that is never reported still matches if the
  // reference left it blank.
  Grid() : chars(kRows, std::u16string(kCols, u' ')), attrs(kRows, std::vector<uint16_t>(kCols)) {}
  std::string row_text(int r) const {
    std::string s;
    for (char16_t c : chars[r]) s += c < 0x80 ? static_cast<char>(c) : '?';
    return s;
  }
};

Grid reference_grid(const std::string& bytes) {
  VTerm* vt = vterm_new(kRows, kCols);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  // libvterm ignores a switch to the alternate screen unless this is enabled before the bytes go
  // in.
  vterm_screen_enable_altscreen(screen, 1);
  vterm_screen_reset(screen, 1);
  // The terminal description promises no automatic margins.
  const char no_wrap[] = "\x1b[?7l";
  vterm_input_write(vt, no_wrap, sizeof no_wrap - 1);
  vterm_input_write(vt, bytes.data(), bytes.size());
  Grid g;
  for (int r = 0; r < kRows; ++r)
    for (int c = 0; c < kCols; ++c) {
      VTermScreenCell cell;
      vterm_screen_get_cell(screen, VTermPos{r, c}, &cell);
      // A cell never written holds 0 and becomes a space, as in a fresh Grid. Only the first code
      // point of a cell is kept.
      g.chars[r][c] = cell.chars[0] ? static_cast<char16_t>(cell.chars[0]) : u' ';
      uint16_t a = 0;
      if (cell.attrs.bold) a |= VIVAR_STYLE_BOLD;
      if (cell.attrs.underline) a |= VIVAR_STYLE_UNDERLINE;
      if (cell.attrs.blink) a |= VIVAR_STYLE_BLINK;
      if (cell.attrs.reverse) a |= VIVAR_STYLE_INVERSE;
      g.attrs[r][c] = a;
    }
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt), &pos);
  g.cursorRow = pos.row;
  g.cursorCol = pos.col;
  vterm_free(vt);
  return g;
}

class Screen : public TerminalTest {
 protected:
  // Our grid for the same bytes, built only from what vivar_read reports,
  // as a caller mirroring the screen would.
  Grid our_grid(const std::string& bytes, bool* entered_screen) {
    // cat writes nothing unless it is given input, so the screen comes from the bytes passed to
    // vivar_write below.
    char* argv[] = {arg("/bin/cat"), nullptr};
    int index = open_terminal(argv, VIVAR_OPT_NOPTY, nullptr, VIVAR_SHELL_UNKNOWN, kRows, kCols);
    // UTF-8 never needs more UTF-16 units than it has bytes: the two bytes of \xc3\xa9 become one
    // unit.
    std::vector<UNICHAR> units(bytes.size() + 1);
    int left = 0, decoded = 0;
    utf8toucs(bytes.data(), static_cast<int>(bytes.size()), units.data(),
              static_cast<int>(units.size()), 0, &left, &decoded);
    Grid g;
    *entered_screen = false;
    const int chunk = 1500;
    for (int at = 0; at < decoded; at += chunk) {
      int n = decoded - at < chunk ? decoded - at : chunk;
      EXPECT_EQ(vivar_write(index, units.data() + at, n, VIVAR_WRITE_PLAIN_OUTPUT), 0);
      // Each chunk is drained before the next is written. Three reads in a row without ops count
      // as drained, and the cap on calls keeps a terminal that reports without end from hanging
      // the test.
      for (int idle = 0, calls = 0; idle < 3 && calls < 200000; ++calls) {
        Piece p = read_piece(index, 0);
        EXPECT_GE(p.result, 0);
        if (p.ops == 0) {
          ++idle;
          continue;
        }
        idle = 0;
        if (!(p.ops & VIVAR_OP_SCREEN)) continue;
        *entered_screen = true;
        // Reported rows count from the bottom: crow 0 becomes grid row 23, and crow 23 becomes row
        // 0.
        g.cursorRow = kRows - 1 - p.crow;
        g.cursorCol = p.ccol;
        // Only a full-width row within the screen replaces a grid row, which keeps the indexing of
        // g.chars and p.style in range. Other screen pieces just move the cursor.
        if ((p.ops & VIVAR_OP_OUTPUT) && p.row >= 0 && p.row < kRows &&
            p.text.size() == static_cast<size_t>(kCols)) {
          int r = kRows - 1 - p.row;
          g.chars[r] = p.text;
          for (int c = 0; c < kCols; ++c) g.attrs[r][c] = p.style[c] & kAttributes;
        }
      }
    }
    vivar_close(index);
    return g;
  }

  // Compares the screens for what the program wrote up to the moment it
  // left the alternate screen (a program hung up at the end may leave it).
  void compare(const char* name, std::string bytes) {
    ASSERT_FALSE(bytes.empty()) << name << " wrote nothing";
    // The cut falls before the last leave sequence, so both grids still show the alternate screen.
    // Without such a sequence all the bytes are compared.
    size_t leave = bytes.rfind("\x1b[?1049l");
    if (leave != std::string::npos) bytes.resize(leave);
    bool entered = false;
    Grid ours = our_grid(bytes, &entered);
    Grid ref = reference_grid(bytes);
    ASSERT_TRUE(entered) << name << " did not enter screen mode";
    int differing = 0;
    for (int r = 0; r < kRows; ++r) {
      EXPECT_EQ(ours.row_text(r), ref.row_text(r)) << name << " row " << r;
      // Differing cells are summed into one number, since a check per cell could report up to 1920
      // failures.
      for (int c = 0; c < kCols; ++c) differing += ours.attrs[r][c] != ref.attrs[r][c];
    }
    EXPECT_EQ(differing, 0) << name << ": cells whose attributes differ";
    EXPECT_EQ(ours.cursorRow, ref.cursorRow) << name;
    EXPECT_EQ(ours.cursorCol, ref.cursorCol) << name;
  }

  // The 120 lines overflow the 24 rows, so paging and jumps have somewhere to go. Every seventh
  // line has 110 extra characters and runs past column 80, and each line has a tab and a two-byte
  // character. The path is remembered for TearDown.
  std::string sample_file() {
    char path[] = "/tmp/vivar-screen-XXXXXX";
    int fd = mkstemp(path);
    std::string text;
    for (int i = 1; i <= 120; ++i) {
      text += "line " + std::to_string(i) + "\tcaf\xc3\xa9 ";
      if (i % 7 == 0) text += std::string(110, 'x');
      text += "\n";
    }
    EXPECT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    close(fd);
    files_.push_back(path);
    return path;
  }
  void TearDown() override {
    // TearDown also runs after a failed ASSERT, so the sample files are removed then too.
    for (const std::string& f : files_) unlink(f.c_str());
    TerminalTest::TearDown();
  }
  std::vector<std::string> files_;
};

// The keys page forward and back, search for text that stops before the non-ASCII letter, and jump
// to the end.
TEST_F(Screen, LessMatchesTheReference) {
  std::string file = sample_file();
  compare("less", record_program({"less", file.c_str()}, {" ", "b", "/caf\r", "G"}));
}

TEST_F(Screen, ViMatchesTheReference) {
  if (access("/usr/bin/vi", X_OK) != 0) GTEST_SKIP() << "no vi";
  std::string file = sample_file();
  // The options keep personal vi settings and saved state from changing the screen. The keys
  // delete, insert, jump, move a line up and page back.
  compare("vi", record_program({"vi", "-u", "NONE", "-i", "NONE", "-N", file.c_str()},
                               {"jjjx", "3dd", "Oinserted text\x1b", "10G", "ddkP", "\x02"}));
}

TEST_F(Screen, LiveLessEntersAndLeavesScreenMode) {
  std::string file = sample_file();
  char* argv[] = {arg("/usr/bin/less"), arg(file.c_str()), nullptr};
  int index = open_terminal(argv, 0, nullptr, VIVAR_SHELL_UNKNOWN);
  auto pieces = read_pieces_until(index, [](const Piece& p) {
    std::string a = p.ascii();
    return (p.ops & VIVAR_OP_SCREEN) && a.find("line 1") == 0 && !isdigit(a[6]);
  });
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.back().row, kRows - 1) << "the first line of the file is the top row";
  EXPECT_EQ(record(index)->input.inputMode, VIVAR_INPUT_RAW) << "keys go straight to the program";
  ASSERT_EQ(type(index, "q"), 0);
  auto after = read_pieces_until(index, [](const Piece& p) { return p.ops & VIVAR_OP_LINE; });
  ASSERT_FALSE(after.empty());
  // The wait can also end by timeout or terminal end, so the last piece is checked again.
  EXPECT_TRUE(after.back().ops & VIVAR_OP_LINE) << describe(after);
  EXPECT_EQ(record(index)->output.outputMode, VIVAR_OUTPUT_LINE);
}

}  // namespace
