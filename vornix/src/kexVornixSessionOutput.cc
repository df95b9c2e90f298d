// Output lines: PRE blocks of lines in one style, mixed lines split into
// styled runs, the line still growing at the bottom, and the limit on the
// lines kept per entry. Output is always text: it only ever becomes the data
// of text nodes.
#include <string>

#include "host/voIDOMDocument.h"
#include "kexSessionDocument.h"
#include "kexVornixLog.h"
#include "kexVornixSession.h"
#include "vivar/vivarCodes.h"
#include "vornix/kexIZureVizu.h"

using namespace kexSessionDocument;

namespace {

// The style all characters share: stdout for no styles, 0 when they differ.
PRUnichar UniformStyle(const voString& style) {
  if (style.empty()) return VIVAR_STYLE_STDOUT;
  for (PRUnichar s : style)
    if (s != style[0]) return 0;
  return style[0];
}

// These names become element classes, and LimitOutputLines finds blocks of lines by them, so the
// two must agree. A style not named here counts as stdout.
const char* RunClass(PRUnichar style) {
  switch (style) {
    case VIVAR_STYLE_INPUT:
      return "stdin";
    case VIVAR_STYLE_STDERR:
      return "stderr";
    default:
      return "stdout";
  }
}

// Whether `run` ends, ignoring case, in "password:" or "password: ".
bool EndsWithPasswordPrompt(const voString& run) {
  voString lower = run.ToLowerCaseASCII();
  if (!lower.empty() && lower.back() == u' ') lower.pop_back();
  static const voString kPrompt = u"password:";
  // The length is tested first because sizes are unsigned: for a run shorter than the prompt the
  // subtraction would wrap round.
  return lower.size() >= kPrompt.size() &&
         lower.compare(lower.size() - kPrompt.size(), kPrompt.size(), kPrompt) == 0;
}

}  // namespace

// Lets go of the current node without touching the page, where it stays as finished output. To
// take it away, RemoveChild has to come first.
void kexVornixSession::ForgetDisplayNode() {
  mOutputDisplayType = NO_NODE;
  mOutputDisplayNode = nullptr;
  mOutputTextNode = nullptr;
}

// The offset points into the text, so both are reset together; an offset left over would lie
// beyond the end of the empty text.
void kexVornixSession::ClearBufferedLines() {
  mPreTextBuffered.clear();
  mPreTextBufferedStart = 0;
}

// Moves the start past one line; with no line feed left, everything is dropped. For "aa\nbb\ncc"
// the first call sets the start to 3 and keeps the text, as 6 is not above 8. The second reaches
// 6, and 12 is above 8, so the text becomes "cc" and the start 0.
void kexVornixSession::DropFirstBufferedLine() {
  size_t end = mPreTextBuffered.find(u'\n', mPreTextBufferedStart);
  mPreTextBufferedStart = end == voString::npos ? mPreTextBuffered.size() : end + 1;
  // Under a flood every new line drops one: moving the rest each time would
  // cost the whole block per line, so the dropped part goes in one piece
  // once it outweighs what is kept.
  if (mPreTextBufferedStart * 2 > mPreTextBuffered.size()) {
    mPreTextBuffered.erase(0, mPreTextBufferedStart);
    mPreTextBufferedStart = 0;
  }
}

// Relies on the order of the enum: a markup kind placed outside this range would have its output
// taken for plain lines.
bool kexVornixSession::IsMarkupOutput() const {
  return mOutputMarkupType > PLAIN_TEXT && mOutputMarkupType <= INCOMPLETE_FRAGMENT;
}

// Chooses the path for a line: listing, markup or plain text. The listing takes finished lines
// only, since part of a path could pass for a whole one; its unfinished lines go on to the checks
// below.
voresult kexVornixSession::ProcessOutput(const voString& text, const voString& style, bool newline,
                                         bool streamOutput) {
  if (mMetaCommandType == LS_META_COMMAND && newline)
    return VO_FAILED(AppendLineLS(text, style)) ? VO_ERROR_FAILURE : VO_OK;
  if (IsMarkupOutput()) return ProcessMarkupOutput(text, newline, streamOutput);
  return VO_FAILED(AppendOutput(text, style, newline)) ? VO_ERROR_FAILURE : VO_OK;
}

voresult kexVornixSession::BreakOutput(bool positionCursorBelow) {
  if (!mEntryHasOutput) return VO_OK;
  if (!mDocument) return VO_ERROR_FAILURE;
  // The growing last line goes, or, after markup, the caret's stand-in
  // placed while the markup was still coming: what follows replaces it.
  voresult rv = FlushOutput(CLEAR_INCOMPLETE_FLUSH);
  if (VO_FAILED(rv)) return rv;
  if (IsMarkupOutput()) {
    rv = BreakMarkupOutput();
    // Whatever became of the markup, what follows is plain output again.
    mOutputMarkupType = PLAIN_TEXT;
    mFragmentBuffer.clear();
    if (VO_FAILED(rv)) return rv;
  } else {
    mPreTextBufferLines = 0;
    mPreTextIncomplete.clear();
    mPreTextDisplayed.clear();
    ForgetDisplayNode();
    mOutputMarkupType = PLAIN_TEXT;
  }
  // Given null, PositionOutputCursor puts the caret at the end of the text, making a placeholder
  // if there is no text node.
  return positionCursorBelow ? PositionOutputCursor(nullptr) : VO_OK;
}

voresult kexVornixSession::AppendOutput(const voString& text, const voString& style,
                                        bool newline) {
  if (!mHideNow) {
    PRUnichar uniform = UniformStyle(style);
    if (uniform) return AppendUniformLine(text, uniform, newline);
    return AppendMixedLine(text, style, newline);
  }
  // A password is being typed: what was typed never reaches the document.
  voString shownText, shownStyle;
  for (size_t i = 0; i < text.size(); ++i) {
    // Characters beyond the end of style count as stdout and are kept. "Password: abc" with "abc"
    // in the input style becomes "Password: ".
    PRUnichar s = i < style.size() ? style[i] : VIVAR_STYLE_STDOUT;
    if (s == VIVAR_STYLE_INPUT) continue;
    shownText += text[i];
    shownStyle += s;
  }
  PRUnichar uniform = UniformStyle(shownStyle);
  if (uniform) return AppendUniformLine(shownText, uniform, newline);
  return AppendMixedLine(shownText, shownStyle, newline);
}

voresult kexVornixSession::AppendUniformLine(const voString& text, PRUnichar uniformStyle,
                                             bool newline) {
  OutputDisplayType type = uniformStyle == VIVAR_STYLE_INPUT    ? PRE_STDIN_NODE
                           : uniformStyle == VIVAR_STYLE_STDERR ? PRE_STDERR_NODE
                                                                : PRE_STDOUT_NODE;
  voresult rv;
  if (type != mOutputDisplayType) {
    // This drops the growing line of the old block, which loses nothing: text holds the current
    // line from its start, not just what was added to it.
    if (VO_FAILED(rv = FlushOutput(CLEAR_INCOMPLETE_FLUSH))) return rv;
    VRNX_TRACE(":kexVornixSession::AppendOutput:", 30, ("Creating new PRE node\n"));
    voCOMPtr<voIDOMElement> pre;
    voCOMPtr<voIDOMText> textNode;
    if (VO_FAILED(rv = NewElementWithText(mDocument.get(), "pre", RunClass(uniformStyle), -1,
                                          mOutputBlockNode.get(), nullptr, pre.OutParam(),
                                          textNode.OutParam())))
      return rv;
    if (VO_FAILED(rv = textNode->SetData(text))) return rv;
    mOutputDisplayNode = pre;
    mOutputTextNode = textNode;
    mOutputDisplayType = type;
    mOutputTextOffset = 0;
    // A copy of the node's data, which lets FlushOutput skip a write that would change nothing.
    mPreTextDisplayed = text;
    ClearBufferedLines();
    mPreTextBufferLines = 0;
  }
  mPreTextIncomplete = text;
  if (!newline) return VO_OK;

  // Line feeds go between lines and not after the last, so three lines hold two.
  // DropFirstBufferedLine cuts at them.
  if (mPreTextBufferLines > 0) mPreTextBuffered += u'\n';
  mPreTextBufferLines += 1;
  mPreTextBuffered += mPreTextIncomplete;
  mPreTextIncomplete.clear();
  // If this block alone passes the limit, everything older goes and then its own first line, so
  // its count stays at kMaxOutputLines. If it passes the limit only together with older output,
  // one older line goes instead.
  if (mPreTextBufferLines > kMaxOutputLines) {
    if (VO_FAILED(rv = LimitOutputLines(true))) return rv;
    DropFirstBufferedLine();
    mPreTextBufferLines -= 1;
  } else if (mEntryOutputLines + mPreTextBufferLines > kMaxOutputLines) {
    if (VO_FAILED(rv = LimitOutputLines(false))) return rv;
  }
  return VO_OK;
}

voresult kexVornixSession::AppendMixedLine(const voString& text, const voString& style,
                                           bool newline) {
  // A mixed line is built anew on each call. This flush removes the DIV of the previous,
  // unfinished version, or the versions would pile up.
  voresult rv = FlushOutput(CLEAR_INCOMPLETE_FLUSH);
  if (VO_FAILED(rv)) return rv;
  VRNX_TRACE(":kexVornixSession::AppendOutput:", 30, ("DIV_MIXED_NODE\n"));
  voCOMPtr<voIDOMElement> mixed;
  if (VO_FAILED(rv = NewElement(mDocument.get(), "div", "mixed", -1, mOutputBlockNode.get(),
                                nullptr, mixed.OutParam())))
    return rv;
  voCOMPtr<voIDOMText> lastText;
  bool passwordLine = false;
  // Each pass handles one run of equal style. For "ab>ls" with the last two characters in the
  // input style, the runs are "ab>" and "ls", and mOutputTextOffset ends at 3, where the last run
  // starts.
  for (size_t start = 0; start < text.size();) {
    PRUnichar runStyle = start < style.size() ? style[start] : VIVAR_STYLE_STDOUT;
    size_t end = start + 1;
    while (end < text.size() && (end < style.size() ? style[end] : VIVAR_STYLE_STDOUT) == runStyle)
      ++end;
    voString run = text.substr(start, end - start);
    voCOMPtr<voIDOMElement> span;
    if (VO_FAILED(rv = NewElementWithText(mDocument.get(), "span", RunClass(runStyle), -1,
                                          mixed.get(), nullptr, span.OutParam(),
                                          lastText.OutParam())) ||
        VO_FAILED(rv = lastText->SetData(run)))
      return rv;
    mOutputTextOffset = static_cast<int>(start);
    // What is typed after a password prompt is not shown.
    bool typedNext = end < style.size() && style[end] == VIVAR_STYLE_INPUT;
    // Stopping here keeps the typed run from getting a node even while the line is still growing.
    // Once the line is complete, the whole division is removed below.
    if (runStyle == VIVAR_STYLE_STDOUT && typedNext && EndsWithPasswordPrompt(run)) {
      passwordLine = true;
      break;
    }
    start = end;
  }
  // Set before LimitOutputLines runs, because its walk stops at mOutputDisplayNode and would
  // otherwise reach the line just added.
  mOutputDisplayType = DIV_MIXED_NODE;
  mOutputDisplayNode = mixed;
  mOutputTextNode = lastText;
  if (!newline) return VO_OK;

  mEntryOutputLines += 1;
  if (mEntryOutputLines > kMaxOutputLines && VO_FAILED(rv = LimitOutputLines(false))) return rv;
  if (passwordLine && VO_FAILED(rv = RemoveChild(mOutputBlockNode.get(), mixed.get()))) return rv;
  // The finished DIV is forgotten so that the next flush does not remove it as an unfinished line.
  ForgetDisplayNode();
  return VO_OK;
}

// The actions differ in what becomes of the growing line: DISPLAY draws it and leaves the block
// open, CLEAR drops it, CLOSE keeps it in the block, and SPLIT moves it to a new one.
voresult kexVornixSession::FlushOutput(FlushActionType action) {
  if (!mEntryHasOutput) return VO_OK;
  voresult rv;
  bool pre = mOutputDisplayType == PRE_STDOUT_NODE || mOutputDisplayType == PRE_STDERR_NODE ||
             mOutputDisplayType == PRE_STDIN_NODE;
  // A mixed line or a placeholder has no buffer behind it: CLEAR removes its node, CLOSE leaves it
  // on the page as finished, and the other actions do not touch it.
  if (!pre) {
    if (!mOutputDisplayNode) return VO_OK;
    if (action == CLEAR_INCOMPLETE_FLUSH) {
      if (VO_FAILED(rv = RemoveChild(mOutputBlockNode.get(), mOutputDisplayNode.get()))) return rv;
      ForgetDisplayNode();
    } else if (action == CLOSE_INCOMPLETE_FLUSH) {
      ForgetDisplayNode();
    }
    return VO_OK;
  }

  voString kept;
  // Saved because ForgetDisplayNode resets the type before the split at the end needs it.
  OutputDisplayType closedType = mOutputDisplayType;
  if (action != DISPLAY_INCOMPLETE_FLUSH) {
    if (action == SPLIT_INCOMPLETE_FLUSH) kept = mPreTextIncomplete;
    if (action == CLOSE_INCOMPLETE_FLUSH) mPreTextBuffered += mPreTextIncomplete;
    mPreTextIncomplete.clear();
    // With no text left, the text node goes. The PRE goes too unless it has other children, such
    // as the names that AppendLineLS inserted.
    if (mPreTextBufferLines == 0 && mPreTextBuffered.size() == mPreTextBufferedStart) {
      if (VO_FAILED(rv = RemoveChild(mOutputDisplayNode.get(), mOutputTextNode.get()))) return rv;
      bool children = true;
      mOutputDisplayNode->HasChildNodes(&children);
      if (!children &&
          VO_FAILED(rv = RemoveChild(mOutputBlockNode.get(), mOutputDisplayNode.get())))
        return rv;
      ForgetDisplayNode();
    }
  }
  if (mOutputDisplayNode) {
    mEntryOutputLines += mPreTextBufferLines;
    voString shown = mPreTextBuffered.substr(mPreTextBufferedStart) + mPreTextIncomplete;
    if (shown != mPreTextDisplayed) {
      mPreTextDisplayed = shown;
      if (VO_FAILED(rv = mOutputTextNode->SetData(shown))) return rv;
    }
  }
  // Node and buffers are kept, so later lines extend the same PRE.
  if (action == DISPLAY_INCOMPLETE_FLUSH) return VO_OK;

  ForgetDisplayNode();
  mPreTextBufferLines = 0;
  ClearBufferedLines();
  mPreTextDisplayed.clear();
  if (action == SPLIT_INCOMPLETE_FLUSH && !kept.empty()) {
    // The growing line moves alone into a fresh PRE at the bottom, where
    // the next read goes on with it.
    VRNX_TRACE(":kexVornixSession::FlushOutput:", 30, ("splitting\n"));
    PRUnichar keptStyle = closedType == PRE_STDIN_NODE    ? VIVAR_STYLE_INPUT
                          : closedType == PRE_STDERR_NODE ? VIVAR_STYLE_STDERR
                                                          : VIVAR_STYLE_STDOUT;
    if (VO_FAILED(rv = AppendOutput(kept, voString(1, keptStyle), false))) return rv;
    return FlushOutput(DISPLAY_INCOMPLETE_FLUSH);
  }
  return VO_OK;
}

// Trims the entry from the top. With deleteAllOld everything between the warning and the current
// block goes; otherwise one line goes, and finding none is a failure.
voresult kexVornixSession::LimitOutputLines(bool deleteAllOld) {
  voresult rv;
  voCOMPtr<voIDOMNode> first;
  mOutputBlockNode->GetFirstChild(first.OutParam());
  voCOMPtr<voIDOMNode> warning = first;
  // The warning is made once and stays the first child; the walk starts behind it, so it is not
  // trimmed itself.
  if (!first || !ClassOf(first.get()).EqualsASCII("warning")) {
    voCOMPtr<voIDOMElement> made;
    voCOMPtr<voIDOMText> madeText;
    if (VO_FAILED(rv = NewElementWithText(mDocument.get(), "div", "warning", -1,
                                          mOutputBlockNode.get(), first.get(), made.OutParam(),
                                          madeText.OutParam())))
      return rv;
    voString message = u"Vornix: *WARNING* Command output truncated to ";
    message.AppendInt(kMaxOutputLines);
    message += u" lines";
    if (VO_FAILED(rv = madeText->SetData(message))) return rv;
    warning = made;
  }

  bool removedLine = false;
  for (;;) {
    voCOMPtr<voIDOMNode> node;
    // Asked from the warning again on each pass, since the node found in the previous pass has
    // been removed.
    warning->GetNextSibling(node.OutParam());
    if (!node || VO_SameObject(node.get(), mOutputDisplayNode.get())) break;
    voString kind = ClassOf(node.get());
    bool lines = kind.EqualsASCII("stdin") || kind.EqualsASCII("stdout") ||
                 kind.EqualsASCII("stderr");
    // Frames, stream text and other things that are not lines are removed on the way without
    // counting, so one call can take away several of them before it reaches a line.
    if (deleteAllOld || !lines) {
      // A mixed division is one line; anything else is not a line at all.
      if (VO_FAILED(rv = RemoveChild(mOutputBlockNode.get(), node.get()))) return rv;
      if (!deleteAllOld && kind.EqualsASCII("mixed")) {
        removedLine = true;
        break;
      }
      continue;
    }
    voCOMPtr<voIDOMNode> textChild;
    node->GetFirstChild(textChild.OutParam());
    voCOMPtr<voIDOMCharacterData> data = VO_Query<voIDOMCharacterData>(textChild);
    // Lines are short: look for the first line feed near the start before
    // copying the whole block.
    voString held;
    if (data && (VO_FAILED(data->SubstringData(0, 256, held)) ||
                 held.find(u'\n') == voString::npos))
      data->GetData(held);
    size_t lf = held.find(u'\n');
    // The line goes together with its line feed: in "one\ntwo" that is at 3, so 4 characters go
    // and "two" stays. Without a line feed there is nothing to keep, and the block is removed
    // whole.
    if (data && lf != voString::npos) {
      if (VO_FAILED(rv = data->DeleteData(0, static_cast<uint32_t>(lf + 1)))) return rv;
    } else if (VO_FAILED(rv = RemoveChild(mOutputBlockNode.get(), node.get()))) {
      return rv;
    }
    removedLine = true;
    break;
  }
  if (deleteAllOld) {
    mEntryOutputLines = 0;
    return VO_OK;
  }
  mEntryOutputLines -= 1;
  return removedLine ? VO_OK : VO_ERROR_FAILURE;
}

// Puts the caret into the current text node. If there is none, an empty span stands in for it,
// which a later CLEAR flush takes away again.
voresult kexVornixSession::PositionOutputCursor(kexIZureVizuAux* zureVizu) {
  voresult rv;
  if (!mOutputTextNode) {
    voCOMPtr<voIDOMElement> span;
    voCOMPtr<voIDOMText> spanText;
    if (VO_FAILED(rv = NewElementWithText(mDocument.get(), "span", "stdout", -1,
                                          mOutputBlockNode.get(), nullptr, span.OutParam(),
                                          spanText.OutParam())))
      return rv;
    mOutputDisplayNode = span;
    mOutputTextNode = spanText;
    mOutputDisplayType = SPAN_DUMMY_NODE;
    mOutputTextOffset = 0;
  }
  uint32_t length = 0;
  mOutputTextNode->GetLength(&length);
  PRInt32 offset = static_cast<PRInt32>(length);
  // While input is typed the caret follows the terminal's column, kept within the text: with 5
  // characters, column 3 gives 3, and column 8 leaves it at the end.
  if (zureVizu && mOutputDisplayType == PRE_STDIN_NODE) {
    PRInt32 column = 0;
    zureVizu->GetCursorColumn(&column);
    column -= mOutputTextOffset;
    if (column < 0) column = 0;
    if (column < offset) offset = column;
  }
  return CollapseSelection(mOutputTextNode.get(), offset);
}
