// What the recognised escape sequences do: cursor movement, erasing,
// insertion and deletion, the scrolling region, display attributes, insert
// mode, the alternate screen (which is screen mode) and the announcement of
// stream data. The terminal description shipped with the library (terminfo
// entry "vivar") promises exactly these.
#include "vivarEscape.h"

#include <string.h>

#include "ttyModes.h"
#include "vivarEscapeParser.h"
#include "vivarInput.h"
#include "vivarOutput.h"

namespace {

struct Context {
  VivarTerminal* term;
  VivarOutput* out;
  int* opcodes;
  int* opvals;
  int* opRow;
  bool screen() const { return out->outputMode == VIVAR_OUTPUT_SCREEN; }
};

typedef void (*Handler)(Context&, const VivarEscapeSequence&);

int clamp(int v, int lo, int hi) {
  return v < lo ? lo : v > hi ? hi : v;
}

// Escape sequences count rows from 1 at the top; the screen counts them
// from 0 at the bottom.
int row_from_top(const VivarTerminal* term, int n) {
  return clamp(term->nRows - n, 0, term->nRows - 1);
}

void blank_cells(VivarTerminal* term, int row, int from, int to) {
  UNICHAR* chars = vivarScreenRow(term, row);
  uint16_t* styles = vivarScreenStyleRow(term, row);
  for (int c = from; c < to; ++c) {
    chars[c] = ' ';
    styles[c] = VIVAR_STYLE_STDOUT;
  }
  if (from < to) vivarMarkModified(term, row, from);
}

void move_cursor_vertically(Context& ctx, int delta) {
  VivarOutput* out = ctx.out;
  int top = ctx.term->nRows - 1, bottom = 0;
  // Inside the scrolling region the cursor stops at its edges.
  if (out->cursorRow <= out->scrollTop && out->cursorRow >= out->scrollBottom) {
    top = out->scrollTop;
    bottom = out->scrollBottom;
  }
  out->cursorRow = clamp(out->cursorRow + delta, bottom, top);
}

// The output line has no fixed width: moving past its end goes over blank
// cells, as on a screen, so the blanks become part of the line.
void move_line_cursor(Context& ctx, int to) {
  VivarOutput* out = ctx.out;
  to = clamp(to, 0, VIVAR_LINE_SIZE - 1);
  for (; out->outputChars < to; ++out->outputChars) {
    out->outputLine[out->outputChars] = ' ';
    out->outputStyle[out->outputChars] = VIVAR_STYLE_STDOUT;
  }
  out->outputCursorChar = to;
}

// A program that reads single keys and addresses the cursor or clears the
// screen draws a screen even without the alternate screen (top, watch):
// it gets screen mode. Whether it did is asked only for such sequences in
// line mode. True when the terminal is (now) in screen mode.
bool screen_for_single_keys(Context& ctx) {
  if (ctx.screen()) return true;
  VivarTerminal* term = ctx.term;
  if (ctx.out->outputMode != VIVAR_OUTPUT_LINE || !vivarTtyReadsSingleKeys(term)) return false;
  // Output is interpreted some time after it was written: by then a shell
  // may be back at its own prompt, with its line editor's modes, after a
  // command such as `clear`. Only a job of the shell, not the shell itself,
  // draws a screen.
  if (term->processType != VIVAR_SHELL_UNKNOWN && vivarTtyForeground(term) == term->pty.pid)
    return false;
  if (vivarSwitchToScreenMode(term) != 0) return false;
  ctx.out->escape.singleKeyScreen = 1;
  ctx.out->escape.screenOwner = vivarTtyForeground(term);
  *ctx.opcodes = VIVAR_OP_SCREEN | VIVAR_OP_CLEAR;
  *ctx.opRow = term->nRows - 1;
  *ctx.opvals = term->nRows;
  return true;
}

// --- handlers -----------------------------------------------------------

void cursor_up(Context& ctx, const VivarEscapeSequence& s) {
  if (ctx.screen()) move_cursor_vertically(ctx, vivarEscapeParam(&s, 0, 1));
}
void cursor_down(Context& ctx, const VivarEscapeSequence& s) {
  if (ctx.screen()) move_cursor_vertically(ctx, -vivarEscapeParam(&s, 0, 1));
}
void cursor_forward(Context& ctx, const VivarEscapeSequence& s) {
  int n = vivarEscapeParam(&s, 0, 1);
  if (ctx.screen())
    ctx.out->cursorCol = clamp(ctx.out->cursorCol + n, 0, ctx.term->nCols - 1);
  else
    move_line_cursor(ctx, ctx.out->outputCursorChar + n);
}
void cursor_back(Context& ctx, const VivarEscapeSequence& s) {
  int n = vivarEscapeParam(&s, 0, 1);
  if (ctx.screen())
    ctx.out->cursorCol = clamp(ctx.out->cursorCol - n, 0, ctx.term->nCols - 1);
  else
    move_line_cursor(ctx, ctx.out->outputCursorChar - n);
}
void cursor_next_line(Context& ctx, const VivarEscapeSequence& s) {
  cursor_down(ctx, s);
  if (ctx.screen()) ctx.out->cursorCol = 0;
}
void cursor_previous_line(Context& ctx, const VivarEscapeSequence& s) {
  cursor_up(ctx, s);
  if (ctx.screen()) ctx.out->cursorCol = 0;
}
void cursor_column(Context& ctx, const VivarEscapeSequence& s) {
  int col = vivarEscapeParam(&s, 0, 1) - 1;
  if (ctx.screen())
    ctx.out->cursorCol = clamp(col, 0, ctx.term->nCols - 1);
  else
    move_line_cursor(ctx, col);
}
void cursor_row(Context& ctx, const VivarEscapeSequence& s) {
  if (screen_for_single_keys(ctx)) ctx.out->cursorRow = row_from_top(ctx.term, vivarEscapeParam(&s, 0, 1));
}
void cursor_position(Context& ctx, const VivarEscapeSequence& s) {
  if (!screen_for_single_keys(ctx)) return;
  ctx.out->cursorRow = row_from_top(ctx.term, vivarEscapeParam(&s, 0, 1));
  ctx.out->cursorCol = clamp(vivarEscapeParam(&s, 1, 1) - 1, 0, ctx.term->nCols - 1);
}

void erase_display(Context& ctx, const VivarEscapeSequence& s) {
  VivarTerminal* term = ctx.term;
  VivarOutput* out = ctx.out;
  int mode = s.params[0] < 0 ? 0 : s.params[0];
  if ((mode == 2 || mode == 3) && !ctx.screen()) screen_for_single_keys(ctx);
  if (!ctx.screen()) {
    if (mode == 2 || mode == 3) {
      vivarClearOutputLine(term);
      *ctx.opcodes = VIVAR_OP_LINE | VIVAR_OP_CLEAR;
    } else if (mode == 0) {
      vivarInsDelEraseChar(term, 0, VIVAR_EDIT_ERASE_TO_END);
    }
    return;
  }
  if (mode == 0) {
    vivarInsDelEraseChar(term, 0, VIVAR_EDIT_ERASE_TO_END);
    if (out->cursorRow > 0)
      vivarInsDelEraseLine(term, out->cursorRow, out->cursorRow - 1, VIVAR_EDIT_ERASE);
  } else if (mode == 1) {
    vivarInsDelEraseChar(term, 0, VIVAR_EDIT_ERASE_TO_CURSOR);
    int above = term->nRows - 1 - out->cursorRow;
    if (above > 0) vivarInsDelEraseLine(term, above, term->nRows - 1, VIVAR_EDIT_ERASE);
  } else if (mode == 2 || mode == 3) {
    vivarInsDelEraseLine(term, term->nRows, term->nRows - 1, VIVAR_EDIT_ERASE);
    *ctx.opcodes = VIVAR_OP_SCREEN | VIVAR_OP_CLEAR;
    *ctx.opRow = term->nRows - 1;
    *ctx.opvals = term->nRows;
  }
}

void erase_line(Context& ctx, const VivarEscapeSequence& s) {
  int mode = s.params[0] < 0 ? 0 : s.params[0];
  if (mode == 0) {
    vivarInsDelEraseChar(ctx.term, 0, VIVAR_EDIT_ERASE_TO_END);
  } else if (mode == 1) {
    vivarInsDelEraseChar(ctx.term, 0, VIVAR_EDIT_ERASE_TO_CURSOR);
  } else if (mode == 2) {
    vivarInsDelEraseChar(ctx.term, 0, VIVAR_EDIT_ERASE_TO_CURSOR);
    vivarInsDelEraseChar(ctx.term, 0, VIVAR_EDIT_ERASE_TO_END);
  }
}

void insert_chars(Context& ctx, const VivarEscapeSequence& s) {
  vivarInsDelEraseChar(ctx.term, vivarEscapeParam(&s, 0, 1), VIVAR_EDIT_INSERT);
}
void delete_chars(Context& ctx, const VivarEscapeSequence& s) {
  vivarInsDelEraseChar(ctx.term, vivarEscapeParam(&s, 0, 1), VIVAR_EDIT_DELETE);
}
void erase_chars(Context& ctx, const VivarEscapeSequence& s) {
  vivarInsDelEraseChar(ctx.term, vivarEscapeParam(&s, 0, 1), VIVAR_EDIT_ERASE);
}

void insert_delete_rows(Context& ctx, int count, int action, int opcode) {
  VivarOutput* out = ctx.out;
  if (!ctx.screen() || out->cursorRow > out->scrollTop || out->cursorRow < out->scrollBottom)
    return;
  // No more rows than the region holds from the cursor down are affected,
  // and the caller is told the count that took effect.
  count = clamp(count, 1, out->cursorRow - out->scrollBottom + 1);
  vivarInsDelEraseLine(ctx.term, count, out->cursorRow, action);
  out->cursorCol = 0;
  *ctx.opcodes = VIVAR_OP_SCREEN | opcode;
  *ctx.opvals = count;
  *ctx.opRow = out->cursorRow;
}
void insert_rows(Context& ctx, const VivarEscapeSequence& s) {
  insert_delete_rows(ctx, vivarEscapeParam(&s, 0, 1), VIVAR_EDIT_INSERT, VIVAR_OP_INSERT);
}
void delete_rows(Context& ctx, const VivarEscapeSequence& s) {
  insert_delete_rows(ctx, vivarEscapeParam(&s, 0, 1), VIVAR_EDIT_DELETE, VIVAR_OP_DELETE);
}

void set_scrolling_region(Context& ctx, const VivarEscapeSequence& s) {
  VivarTerminal* term = ctx.term;
  int top = vivarEscapeParam(&s, 0, 1);
  int bottom = vivarEscapeParam(&s, 1, term->nRows);
  if (!ctx.screen() || top >= bottom || bottom > term->nRows) return;
  ctx.out->scrollTop = term->nRows - top;
  ctx.out->scrollBottom = term->nRows - bottom;
  ctx.out->cursorRow = term->nRows - 1;
  ctx.out->cursorCol = 0;
  *ctx.opcodes = VIVAR_OP_SCREEN | VIVAR_OP_SCROLL;
  *ctx.opvals = ctx.out->scrollTop;
  *ctx.opRow = ctx.out->scrollBottom;
}

void select_graphic_rendition(Context& ctx, const VivarEscapeSequence& s) {
  uint16_t& mask = ctx.out->styleMask;
  int n = s.nparams > 0 ? s.nparams : 1;
  for (int i = 0; i < n; ++i) {
    int p = s.params[i] < 0 ? 0 : s.params[i];
    switch (p) {
      case 0:
        mask = 0;
        break;
      case 1:
        mask |= VIVAR_STYLE_BOLD;
        break;
      case 4:
        mask |= VIVAR_STYLE_UNDERLINE;
        break;
      case 5:
        mask |= VIVAR_STYLE_BLINK;
        break;
      case 7:
        mask |= VIVAR_STYLE_INVERSE;
        break;
      case 22:
        mask &= ~VIVAR_STYLE_BOLD;
        break;
      case 24:
        mask &= ~VIVAR_STYLE_UNDERLINE;
        break;
      case 25:
        mask &= ~VIVAR_STYLE_BLINK;
        break;
      case 27:
        mask &= ~VIVAR_STYLE_INVERSE;
        break;
      case 38:
      case 48:
        // Extended colours carry their own parameters, which must not be
        // read as attributes.
        if (i + 1 < n && s.params[i + 1] == 5)
          i += 2;
        else if (i + 1 < n && s.params[i + 1] == 2)
          i += 4;
        break;
      default:
        break;  // colours are not kept
    }
  }
}

void set_mode(Context& ctx, const VivarEscapeSequence& s) {
  for (int i = 0; i < s.nparams; ++i)
    if (s.params[i] == 4) ctx.out->insertMode = s.final == 'h';
}

void save_cursor(Context& ctx, const VivarEscapeSequence&) {
  ctx.out->escape.saved = 1;
  ctx.out->escape.savedRow = ctx.out->cursorRow;
  ctx.out->escape.savedCol = ctx.out->cursorCol;
  ctx.out->escape.savedStyle = ctx.out->styleMask;
}
void restore_cursor(Context& ctx, const VivarEscapeSequence&) {
  if (!ctx.screen()) return;
  if (!ctx.out->escape.saved) {
    // Nothing saved: the top left with plain attributes.
    ctx.out->cursorRow = ctx.term->nRows - 1;
    ctx.out->cursorCol = 0;
    ctx.out->styleMask = 0;
    return;
  }
  ctx.out->cursorRow = clamp(ctx.out->escape.savedRow, 0, ctx.term->nRows - 1);
  ctx.out->cursorCol = clamp(ctx.out->escape.savedCol, 0, ctx.term->nCols - 1);
  ctx.out->styleMask = ctx.out->escape.savedStyle;
}

void index_down(Context& ctx, const VivarEscapeSequence&) {
  if (ctx.screen()) vivarScreenLineFeed(ctx.term, ctx.opcodes, ctx.opvals, ctx.opRow);
}
void next_line(Context& ctx, const VivarEscapeSequence& s) {
  if (!ctx.screen()) return;
  ctx.out->cursorCol = 0;
  index_down(ctx, s);
}
void reverse_index(Context& ctx, const VivarEscapeSequence&) {
  VivarOutput* out = ctx.out;
  if (!ctx.screen()) return;
  if (out->cursorRow == out->scrollTop) {
    vivarInsDelEraseLine(ctx.term, 1, out->scrollTop, VIVAR_EDIT_INSERT);
    *ctx.opcodes = VIVAR_OP_SCREEN | VIVAR_OP_INSERT;
    *ctx.opvals = 1;
    *ctx.opRow = out->scrollTop;
  } else if (out->cursorRow < ctx.term->nRows - 1) {
    out->cursorRow++;
  }
}

// The alternate screen is screen mode: entering it leaves line mode,
// leaving it returns to line mode. Bracketed paste (2004) is only noted:
// pastes are wrapped in markers while it is on.
void private_mode(Context& ctx, const VivarEscapeSequence& s) {
  VivarTerminal* term = ctx.term;
  VivarOutput* out = ctx.out;
  bool set = s.final == 'h';
  for (int i = 0; i < s.nparams; ++i) {
    int p = s.params[i];
    if (p == 2004) {
      __atomic_store_n(&term->bracketedPaste, set ? 1 : 0, __ATOMIC_RELEASE);
      continue;
    }
    if (p != 47 && p != 1047 && p != 1049) continue;
    if (set) {
      if (p == 1049) save_cursor(ctx, s);
      if (out->outputMode == VIVAR_OUTPUT_LINE) {
        if (vivarSwitchToScreenMode(term) != 0) return;
      } else if (out->outputMode == VIVAR_OUTPUT_SCREEN) {
        vivarInsDelEraseLine(term, term->nRows, term->nRows - 1, VIVAR_EDIT_ERASE);
      }
      out->scrollTop = term->nRows - 1;
      out->scrollBottom = 0;
      out->escape.altScreen = 1;
      out->escape.singleKeyScreen = 0;
      *ctx.opcodes = VIVAR_OP_SCREEN | VIVAR_OP_CLEAR;
      *ctx.opRow = term->nRows - 1;
      *ctx.opvals = term->nRows;
    } else if (out->outputMode == VIVAR_OUTPUT_SCREEN) {
      // What was on the alternate screen does not come back as output.
      vivarInsDelEraseLine(term, term->nRows, term->nRows - 1, VIVAR_EDIT_ERASE);
      vivarSwitchToLineMode(term);
      out->escape.altScreen = 0;
      out->escape.singleKeyScreen = 0;
      *ctx.opcodes = VIVAR_OP_LINE | VIVAR_OP_CLEAR;
    }
  }
}

// ESC ] 7700 ; kind [ ; cookie ] BEL announces stream data, which end at a
// NUL character (or, on a terminal that drops NULs, at ESC ] 7700 ; BEL).
void operating_system_command(Context& ctx, const VivarEscapeSequence& s) {
  char text[256];
  int n = s.textLength < 255 ? s.textLength : 255;
  for (int i = 0; i < n; ++i) text[i] = s.text[i] < 0x80 ? static_cast<char>(s.text[i]) : '?';
  text[n] = '\0';
  const char prefix[] = "7700;";
  if (strncmp(text, prefix, sizeof prefix - 1) != 0) return;
  char* kind = text + sizeof prefix - 1;
  char* cookie = strchr(kind, ';');
  if (cookie) *cookie++ = '\0';
  struct {
    const char* name;
    int opcodes;
  } const kKinds[] = {{"html", VIVAR_OP_DOCSTREAM},
                      {"xml", VIVAR_OP_DOCSTREAM | VIVAR_OP_XMLSTREAM},
                      {"js", VIVAR_OP_JSSTREAM}};
  // "text", like any kind not listed, needs no stream: what follows is
  // ordinary output, and the NUL that ends it is dropped like any other
  // stray control character.
  int opcodes = -1;
  for (const auto& k : kKinds)
    if (strcmp(kind, k.name) == 0) opcodes = k.opcodes;
  if (opcodes < 0) return;
  VivarTerminal* term = ctx.term;
  if (cookie && term->cookie[0] && strcmp(cookie, term->cookie) == 0) opcodes |= VIVAR_OP_COOKIE;
  static const UNICHAR kTerminator[] = {0x1B, ']', '7', '7', '0', '0', ';', 0x07, 0};
  vivarSwitchToStreamMode(term, opcodes, (term->options & VIVAR_OPT_NONUL) ? kTerminator : nullptr);
}

struct Entry {
  int kind;
  UNICHAR privateMarker;
  UNICHAR final;
  Handler handler;
};

// Which sequence does what. Anything not listed is recognised and ignored.
const Entry kEntries[] = {
    {VIVAR_ESC_PLAIN, 0, '7', save_cursor},
    {VIVAR_ESC_PLAIN, 0, '8', restore_cursor},
    {VIVAR_ESC_PLAIN, 0, 'D', index_down},
    {VIVAR_ESC_PLAIN, 0, 'E', next_line},
    {VIVAR_ESC_PLAIN, 0, 'M', reverse_index},
    {VIVAR_ESC_CSI, 0, '@', insert_chars},
    {VIVAR_ESC_CSI, 0, 'A', cursor_up},
    {VIVAR_ESC_CSI, 0, 'B', cursor_down},
    {VIVAR_ESC_CSI, 0, 'C', cursor_forward},
    {VIVAR_ESC_CSI, 0, 'D', cursor_back},
    {VIVAR_ESC_CSI, 0, 'E', cursor_next_line},
    {VIVAR_ESC_CSI, 0, 'F', cursor_previous_line},
    {VIVAR_ESC_CSI, 0, 'G', cursor_column},
    {VIVAR_ESC_CSI, 0, '`', cursor_column},
    {VIVAR_ESC_CSI, 0, 'H', cursor_position},
    {VIVAR_ESC_CSI, 0, 'f', cursor_position},
    {VIVAR_ESC_CSI, 0, 'd', cursor_row},
    {VIVAR_ESC_CSI, 0, 'J', erase_display},
    {VIVAR_ESC_CSI, 0, 'K', erase_line},
    {VIVAR_ESC_CSI, 0, 'L', insert_rows},
    {VIVAR_ESC_CSI, 0, 'M', delete_rows},
    {VIVAR_ESC_CSI, 0, 'P', delete_chars},
    {VIVAR_ESC_CSI, 0, 'X', erase_chars},
    {VIVAR_ESC_CSI, 0, 'm', select_graphic_rendition},
    {VIVAR_ESC_CSI, 0, 'h', set_mode},
    {VIVAR_ESC_CSI, 0, 'l', set_mode},
    {VIVAR_ESC_CSI, 0, 'r', set_scrolling_region},
    {VIVAR_ESC_CSI, 0, 's', save_cursor},
    {VIVAR_ESC_CSI, 0, 'u', restore_cursor},
    {VIVAR_ESC_CSI, '?', 'h', private_mode},
    {VIVAR_ESC_CSI, '?', 'l', private_mode},
    {VIVAR_ESC_OSC, 0, 0, operating_system_command},
};

Handler find_handler(const VivarEscapeSequence& s) {
  if (s.intermediate) return nullptr;
  for (const Entry& e : kEntries)
    if (e.kind == s.kind && e.privateMarker == s.privateMarker &&
        (s.kind == VIVAR_ESC_OSC || e.final == s.final))
      return e.handler;
  return nullptr;
}

}  // namespace

int vivarProcessEscape(VivarTerminal* term, const UNICHAR* chars, int count,
                       const uint16_t* /*styles*/, int* used, int* opcodes, int* opvals,
                       int* opRow) {
  VivarEscapeSequence seq;
  int status = vivarParseEscape(chars, count, &seq, used);
  if (status == VIVAR_ESC_INCOMPLETE) {
    *used = 0;
    return 1;
  }
  if (status == VIVAR_ESC_COMPLETE) {
    Context ctx{term, &term->output, opcodes, opvals, opRow};
    if (Handler handler = find_handler(seq)) handler(ctx, seq);
  }
  return 0;
}

int vivarInsDelEraseChar(VivarTerminal* term, int count, int action) {
  VivarOutput* out = &term->output;
  if (count < 0) count = 0;
  if (out->outputMode == VIVAR_OUTPUT_SCREEN) {
    if (!out->screenChars) return 0;
    int row = out->cursorRow, col = out->cursorCol, cols = term->nCols;
    UNICHAR* chars = vivarScreenRow(term, row);
    uint16_t* styles = vivarScreenStyleRow(term, row);
    int n = count < cols - col ? count : cols - col;
    switch (action) {
      case VIVAR_EDIT_INSERT:
        memmove(chars + col + n, chars + col, (cols - col - n) * sizeof(UNICHAR));
        memmove(styles + col + n, styles + col, (cols - col - n) * sizeof(uint16_t));
        blank_cells(term, row, col, col + n);
        vivarMarkModified(term, row, col);
        break;
      case VIVAR_EDIT_DELETE:
        memmove(chars + col, chars + col + n, (cols - col - n) * sizeof(UNICHAR));
        memmove(styles + col, styles + col + n, (cols - col - n) * sizeof(uint16_t));
        blank_cells(term, row, cols - n, cols);
        vivarMarkModified(term, row, col);
        break;
      case VIVAR_EDIT_ERASE:
        blank_cells(term, row, col, col + n);
        break;
      case VIVAR_EDIT_ERASE_TO_END:
        blank_cells(term, row, col, cols);
        break;
      case VIVAR_EDIT_ERASE_TO_CURSOR:
        blank_cells(term, row, 0, col + 1);
        break;
      default:
        return -1;
    }
    return 0;
  }
  // Line mode: the output line, which has no fixed width.
  int at = out->outputCursorChar, length = out->outputChars;
  if (at > length) at = length;
  const int limit = VIVAR_LINE_SIZE - 1;
  switch (action) {
    case VIVAR_EDIT_INSERT: {
      if (at >= length) return 0;
      int n = count < limit - at ? count : limit - at;
      int keep = length + n > limit ? limit - at - n : length - at;
      memmove(out->outputLine + at + n, out->outputLine + at, keep * sizeof(UNICHAR));
      memmove(out->outputStyle + at + n, out->outputStyle + at, keep * sizeof(uint16_t));
      for (int i = at; i < at + n; ++i) {
        out->outputLine[i] = ' ';
        out->outputStyle[i] = VIVAR_STYLE_STDOUT;
      }
      out->outputChars = at + n + keep;
      break;
    }
    case VIVAR_EDIT_DELETE: {
      int n = count < length - at ? count : length - at;
      memmove(out->outputLine + at, out->outputLine + at + n, (length - at - n) * sizeof(UNICHAR));
      memmove(out->outputStyle + at, out->outputStyle + at + n,
              (length - at - n) * sizeof(uint16_t));
      out->outputChars -= n;
      break;
    }
    case VIVAR_EDIT_ERASE:
      for (int i = at; i < at + count && i < length; ++i) out->outputLine[i] = ' ';
      break;
    case VIVAR_EDIT_ERASE_TO_END:
      out->outputChars = at;
      break;
    case VIVAR_EDIT_ERASE_TO_CURSOR:
      for (int i = 0; i <= at && i < length; ++i) out->outputLine[i] = ' ';
      at = 0;
      break;
    default:
      return -1;
  }
  if (out->outputModifiedChar > at) out->outputModifiedChar = at;
  return 0;
}

int vivarInsDelEraseLine(VivarTerminal* term, int count, int row, int action) {
  VivarOutput* out = &term->output;
  if (!out->screenChars || count <= 0 || row < 0 || row >= term->nRows) return 0;
  int cols = term->nCols;
  size_t rowChars = static_cast<size_t>(cols) * sizeof(UNICHAR);
  size_t rowStyles = static_cast<size_t>(cols) * sizeof(uint16_t);
  if (action == VIVAR_EDIT_ERASE) {
    for (int r = row; r > row - count && r >= 0; --r) {
      blank_cells(term, r, 0, cols);
      vivarMarkModified(term, r, 0);
    }
    return 0;
  }
  int bottom = out->scrollBottom;
  if (row > out->scrollTop || row < bottom) return 0;
  int span = row - bottom + 1;
  int n = count < span ? count : span;
  if (action == VIVAR_EDIT_DELETE) {
    // Rows below move up; blank rows enter at the bottom of the region.
    for (int r = row; r >= bottom; --r) {
      int src = r - n;
      if (src >= bottom) {
        memcpy(vivarScreenRow(term, r), vivarScreenRow(term, src), rowChars);
        memcpy(vivarScreenStyleRow(term, r), vivarScreenStyleRow(term, src), rowStyles);
      } else {
        blank_cells(term, r, 0, cols);
      }
      vivarMarkModified(term, r, 0);
    }
  } else if (action == VIVAR_EDIT_INSERT) {
    // Rows from `row` down move down; those pushed past the bottom are lost.
    for (int r = bottom; r <= row; ++r) {
      int src = r + n;
      if (src <= row) {
        memcpy(vivarScreenRow(term, r), vivarScreenRow(term, src), rowChars);
        memcpy(vivarScreenStyleRow(term, r), vivarScreenStyleRow(term, src), rowStyles);
      } else {
        blank_cells(term, r, 0, cols);
      }
      vivarMarkModified(term, r, 0);
    }
  } else {
    return -1;
  }
  return 0;
}
