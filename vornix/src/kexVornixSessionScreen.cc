// Screen mode: while a full-screen program runs, the session shows a grid of
// PRE rows, one per screen row, and keeps the caret on the screen cursor.
// Screen rows count from the bottom: row 0 is the division's last child.
#include "host/voIDOMDocument.h"
#include "host/voISelection.h"
#include "kexSessionDocument.h"
#include "kexVornixLog.h"
#include "kexVornixSession.h"
#include "vivar/vivarCodes.h"
#include "vornix/kexIVornixTerminal.h"
#include "vornix/kexIZureVizu.h"

using namespace kexSessionDocument;

namespace {

// The class of a styled run; plain cells (style 4) have none.
const char* StyleClass(PRUnichar style) {
  // Values outside the three listed ones fall to bold, the plain style too, so DisplayRow must
  // test for plain cells before it asks for a class.
  switch (style) {
    case 0x204:
      return "underlinestyle";
    case 0x404:
      return "blinkstyle";
    case 0x804:
      return "inversestyle";
    default:
      return "boldstyle";
  }
}

}  // namespace

// The mode changes only once the grid stands, so an earlier failure returns without switching to
// screen output. mRestoreInputEcho is set only after the echo has been turned off, which tells
// LeaveScreenMode that there is something to restore.
voresult kexVornixSession::EnterScreenMode(kexIZureVizuAux* zureVizu) {
  voresult rv = BreakOutput(false);
  if (VO_FAILED(rv)) return rv;
  if (VO_FAILED(rv = NewScreen())) return rv;
  mOutputType = SCREEN_OUTPUT;
  if (VO_FAILED(rv = zureVizu->SetEchoFlag(false))) return rv;
  mRestoreInputEcho = true;
  return VO_OK;
}

voresult kexVornixSession::LeaveScreenMode(kexIZureVizuAux* zureVizu) {
  // The switch to line output comes first, so it holds even when a later step fails.
  mOutputType = LINE_OUTPUT;
  voresult rv = RemoveScreen();
  if (VO_FAILED(rv)) return rv;
  if (mRestoreInputEcho) {
    if (VO_FAILED(rv = zureVizu->SetEchoFlag(true))) return rv;
    // Cleared only after the echo is back: if SetEchoFlag fails, the flag stays set and a later
    // call tries again.
    mRestoreInputEcho = false;
  }
  mTerminal->ShowCaret();
  return VO_OK;
}

// Does nothing when no grid is up. mScreenNode is dropped even if the removal fails, and GetRow
// then fails until NewScreen has run.
voresult kexVornixSession::RemoveScreen() {
  if (!mScreenNode) return VO_OK;
  voresult rv = RemoveChild(mSessionNode.get(), mScreenNode.get());
  mScreenNode = nullptr;
  return rv;
}

// Applies one screen operation, then moves the caret. The opcode bits are tested in a fixed order
// and the first match wins, so clear together with output only clears. The meaning of opvals
// depends on the branch: a row count for insert and delete, the top row for scroll, where bufRow
// is the bottom row.
voresult kexVornixSession::ReadScreen(kexIZureVizuAux* zureVizu, PRInt32 opcodes, PRInt32 opvals,
                                      PRInt32 bufRow, const voString& text,
                                      const voString& style) {
  const char* kTrace = ":kexVornixSession::ReadScreen:";
  voresult rv = VO_OK;
  const int n = opvals;
  if (opcodes & VIVAR_OP_CLEAR) {
    VRNX_TRACE(kTrace, 30, ("Clear screen, opvals=%d, buf_row=%d\n", opvals, bufRow));
    if (VO_FAILED(rv = RemoveScreen()) || VO_FAILED(rv = NewScreen())) return rv;
  } else if (opcodes & VIVAR_OP_INSERT) {
    VRNX_TRACE(kTrace, 30, ("Insert rows, opvals=%d, buf_row=%d\n", opvals, bufRow));
    if (n >= 1) {
      // The rows pushed off the bottom of the scrolling region go first;
      // each removal brings the next lower row to the same place.
      for (int i = 0; i < n; ++i) {
        voCOMPtr<voIDOMNode> gone;
        // With 24 rows, mBotScrollRow 0 and n 2, both passes ask for row 1, child index 22: the
        // first removes old row 1, the second old row 0, which has moved up to that index.
        if (VO_FAILED(rv = GetRow(mBotScrollRow + n - 1, gone.OutParam())) ||
            VO_FAILED(rv = RemoveChild(mScreenNode.get(), gone.get())))
          return rv;
      }
      voCOMPtr<voIDOMNode> reference;
      // Rows above the removed ones keep their index, so bufRow still finds its old row there and
      // the blank rows go in before it. With n 2, bufRow 1 and mBotScrollRow 0 the last two rows
      // have just gone; the reference stays null and the new rows stay at the end.
      if (bufRow >= n && VO_FAILED(rv = GetRow(bufRow, reference.OutParam()))) return rv;
      for (int i = 0; i < n; ++i) {
        voCOMPtr<voIDOMNode> row;
        if (VO_FAILED(rv = NewRow(reference.get(), row.OutParam()))) return rv;
      }
    }
  } else if (opcodes & VIVAR_OP_DELETE) {
    VRNX_TRACE(kTrace, 30, ("Delete rows, opvals=%d, buf_row=%d\n", opvals, bufRow));
    if (n >= 1) {
      // Each removal brings the row below to the same place.
      for (int i = 0; i < n; ++i) {
        voCOMPtr<voIDOMNode> gone;
        if (VO_FAILED(rv = GetRow(bufRow, gone.OutParam())) ||
            VO_FAILED(rv = RemoveChild(mScreenNode.get(), gone.get())))
          return rv;
      }
      // Blank rows enter at the bottom of the scrolling region.
      voCOMPtr<voIDOMNode> reference;
      // With 24 rows, mBotScrollRow 5, bufRow 10 and n 2, row 6 means child index 17, which after
      // the two removals holds old row 4, the first one beneath the region. A region that ends at
      // row 0 has nothing beneath it, so its blank rows stay at the end.
      if (mBotScrollRow > 0 &&
          VO_FAILED(rv = GetRow(mBotScrollRow + n - 1, reference.OutParam())))
        return rv;
      for (int i = 0; i < n; ++i) {
        voCOMPtr<voIDOMNode> row;
        if (VO_FAILED(rv = NewRow(reference.get(), row.OutParam()))) return rv;
      }
    }
  } else if (opcodes & VIVAR_OP_SCROLL) {
    VRNX_TRACE(kTrace, 30, ("Set scrolling region, opvals=%d, buf_row=%d\n", opvals, bufRow));
    mTopScrollRow = opvals;
    mBotScrollRow = bufRow;
  } else if (opcodes & VIVAR_OP_OUTPUT) {
    VRNX_TRACE(kTrace, 30, ("Display buf_row=%d\n", bufRow));
    if (VO_FAILED(rv = DisplayRow(text, style, bufRow))) return rv;
  }

  PRInt32 cursorRow = 0, cursorCol = 0;
  zureVizu->GetCursorRow(&cursorRow);
  zureVizu->GetCursorColumn(&cursorCol);
  VRNX_TRACE(kTrace, 40, ("cursorRow=%d, cursorCol=%d\n", cursorRow, cursorCol));
  // The branches above may have removed the node the caret stood in, so it is placed anew. The
  // result is ignored: a cursor outside the grid does not make the update fail.
  PositionScreenCursor(cursorRow, cursorCol);
  return VO_OK;
}

voresult kexVornixSession::NewScreen() {
  voCOMPtr<voIDOMElement> screen;
  voresult rv = NewElement(mDocument.get(), "div", "screen", 0, mSessionNode.get(), nullptr,
                           screen.OutParam());
  if (VO_FAILED(rv)) return rv;
  // NewRow and GetRow work on mScreenNode, so it must be set before the first row is made.
  mScreenNode = screen;
  for (int i = 0; i < mScreenRows; ++i) {
    voCOMPtr<voIDOMNode> row;
    if (VO_FAILED(rv = NewRow(nullptr, row.OutParam()))) return rv;
  }
  // With mScreenRows 0 there is no row for the caret; the empty grid still counts as success and
  // only the scrolling is skipped.
  if (VO_FAILED(PositionScreenCursor(0, 0))) return VO_OK;
  return ScrollSelectionIntoView();
}

// With 24 rows, row 0 is child index 23 and row 23 is index 0. The sum uses mScreenRows, not the
// current child count, so row numbers stay fixed to the top of the grid while ReadScreen removes
// rows. A row outside the grid gives a failure.
voresult kexVornixSession::GetRow(PRInt32 row, voIDOMNode** node) {
  if (!node) return VO_ERROR_NULL_POINTER;
  *node = nullptr;
  if (!mScreenNode) return VO_ERROR_FAILURE;
  voCOMPtr<voIDOMNodeList> rows;
  uint32_t count = 0;
  if (VO_FAILED(mScreenNode->GetChildNodes(rows.OutParam())) || !rows ||
      VO_FAILED(rows->GetLength(&count)))
    return VO_ERROR_FAILURE;
  long index = static_cast<long>(mScreenRows) - 1 - row;
  if (index < 0 || index >= static_cast<long>(count)) return VO_ERROR_FAILURE;
  return rows->Item(static_cast<uint32_t>(index), node);
}

voresult kexVornixSession::NewRow(voIDOMNode* reference, voIDOMNode** node) {
  if (!node) return VO_ERROR_NULL_POINTER;
  voCOMPtr<voIDOMElement> row;
  voresult rv = NewElementWithText(mDocument.get(), "pre", "row", -1, mScreenNode.get(), nullptr,
                                   row.OutParam(), nullptr);
  if (VO_FAILED(rv)) return rv;
  voString cols;
  cols.AppendInt(mScreenCols);
  if (VO_FAILED(rv = row->SetAttribute(u"cols", cols)) ||
      VO_FAILED(rv = row->SetAttribute(u"rows", u"1")))
    return rv;
  // InsertBefore moves the row from where NewElementWithText put it, since a DOM node can stand in
  // only one place.
  if (reference && VO_FAILED(rv = mScreenNode->InsertBefore(row.get(), reference, nullptr)))
    return rv;
  *node = row.Take();
  return VO_OK;
}

// Cuts the text into runs of equal style; cells beyond the end of style count as plain. Text
// "abcde" with styles 4, 4, 0x404, 0x404, 4 becomes a text node "ab", a blinkstyle span "cd" and a
// text node "e".
voresult kexVornixSession::DisplayRow(const voString& text, const voString& style, PRInt32 r) {
  PRUnichar uniform = VIVAR_STYLE_STDOUT;
  if (!style.empty()) {
    uniform = style[0];
    for (PRUnichar s : style)
      if (s != uniform) uniform = 0;
  }
  voCOMPtr<voIDOMNode> row;
  voresult rv = GetRow(r, row.OutParam());
  if (VO_FAILED(rv)) return rv;
  voCOMPtr<voIDOMNodeList> children;
  uint32_t count = 0;
  row->GetChildNodes(children.OutParam());
  if (children) children->GetLength(&count);

  // A row that is a lone text node and stays plain only needs new data. A lone span fails the
  // query and is rebuilt below.
  if (count == 1 && uniform == VIVAR_STYLE_STDOUT) {
    voCOMPtr<voIDOMNode> only;
    children->Item(0, only.OutParam());
    voCOMPtr<voIDOMText> onlyText = VO_Query<voIDOMText>(only);
    if (onlyText) return onlyText->SetData(text);
  }
  for (;;) {
    voCOMPtr<voIDOMNode> last;
    row->GetLastChild(last.OutParam());
    if (!last) break;
    if (VO_FAILED(rv = row->RemoveChild(last.get(), nullptr))) return rv;
  }
  for (size_t start = 0; start < text.size();) {
    PRUnichar runStyle = start < style.size() ? style[start] : VIVAR_STYLE_STDOUT;
    size_t end = start + 1;
    while (end < text.size() && (end < style.size() ? style[end] : VIVAR_STYLE_STDOUT) == runStyle)
      ++end;
    voCOMPtr<voIDOMText> runText;
    if (VO_FAILED(rv = mDocument->CreateTextNode(text.substr(start, end - start),
                                                 runText.OutParam())))
      return rv;
    if (runStyle == VIVAR_STYLE_STDOUT) {
      if (VO_FAILED(rv = row->AppendChild(runText.get(), nullptr))) return rv;
    } else {
      voCOMPtr<voIDOMElement> span;
      if (VO_FAILED(rv = NewElement(mDocument.get(), "span", StyleClass(runStyle), -1, row.get(),
                                    nullptr, span.OutParam())) ||
          VO_FAILED(rv = span->AppendChild(runText.get(), nullptr)))
        return rv;
    }
    start = end;
  }
  return VO_OK;
}

// Adds up the lengths of the row's pieces until one reaches col. With "ab", "cd" and "e", column 3
// is offset 1 in "cd", column 2 is the end of "ab", and column 9 is cut to the end of "e".
voresult kexVornixSession::PositionScreenCursor(PRInt32 row, PRInt32 col) {
  const char* kTrace = ":kexVornixSession::PositionScreenCursor:";
  VRNX_TRACE(kTrace, 40, ("row=%d, col=%d\n", row, col));
  voCOMPtr<voIDOMNode> rowNode;
  if (VO_FAILED(GetRow(row, rowNode.OutParam())) || !rowNode) return VO_ERROR_FAILURE;
  voCOMPtr<voIDOMNodeList> children;
  uint32_t count = 0;
  rowNode->GetChildNodes(children.OutParam());
  if (children) children->GetLength(&count);
  VRNX_TRACE(kTrace, 40, ("children=%d\n", static_cast<int>(count)));

  voCOMPtr<voIDOMNode> target;
  PRInt32 offset = 0;
  PRInt32 prevCols = 0;
  for (uint32_t j = 0; j < count; ++j) {
    voCOMPtr<voIDOMNode> child;
    children->Item(j, child.OutParam());
    uint16_t nodeType = 0;
    child->GetNodeType(&nodeType);
    VRNX_TRACE(kTrace, 40, ("j=%d, nodeType=%d\n", static_cast<int>(j), nodeType));
    voCOMPtr<voIDOMNode> piece = child;
    // Styled runs are spans with their text one level down. A child without text is passed over
    // and adds no columns.
    if (nodeType != voIDOMNode::TEXT_NODE) child->GetFirstChild(piece.OutParam());
    voCOMPtr<voIDOMCharacterData> data = VO_Query<voIDOMCharacterData>(piece);
    if (!data) continue;
    uint32_t len = 0;
    data->GetLength(&len);
    VRNX_TRACE(kTrace, 40, ("prevCols=%d\n", prevCols));
    target = piece;
    if (prevCols + static_cast<PRInt32>(len) >= col) {
      offset = col - prevCols;
      break;
    }
    prevCols += static_cast<PRInt32>(len);
    offset = static_cast<PRInt32>(len);
  }
  if (!target) target = rowNode;
  if (offset < 0) offset = 0;
  return CollapseSelection(target.get(), offset);
}
