/*
 * Drains what the terminal reports and turns it into document changes: ReadAll takes one read at a
 * time and passes it to the stream, screen or line step. ReadLine cuts off the prompt, decides
 * whether typed characters must be hidden, and then hands the line to a meta command, the current
 * command line or the output. mEntryHasOutput joins these steps: while it is false the current
 * command line is still being edited, and once it is true the next prompt opens a new entry. Init
 * has to succeed before reading, and Finalize drops the pending main loop source and all node
 * references.
 */
#include "kexVornixSession.h"

#include <glib.h>

#include "host/prmem.h"
#include "host/voIDOMDocument.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocShell.h"
#include "host/voIInterfaceRequestor.h"
#include "host/voIPresShell.h"
#include "host/voISelection.h"
#include "kexSessionDocument.h"
#include "kexVornixLog.h"
#include "vivar/vivarCodes.h"
#include "vornix/kexIVornixTerminal.h"
#include "vornix/kexIZureVizu.h"

using namespace kexSessionDocument;

namespace {

// Takes a host-allocated text out of a read.
voString TakeText(PRUnichar* raw) {
  voString text = voString::FromRaw(raw);
  // The host's buffer is gone after this, so ReadAll works only with the returned text.
  PR_Free(raw);
  return text;
}

// Leaves out the characters typed at the terminal.
void RemoveTypedInput(voString& text, voString& style) {
  // Text and style are rebuilt in step so that their indexes still match. With "ab12" where only
  // "12" has the input style, "ab" remains. A character beyond the end of the style counts as
  // program output and is kept, and the new style is exactly as long as the new text.
  voString keptText, keptStyle;
  for (size_t i = 0; i < text.size(); ++i) {
    PRUnichar s = i < style.size() ? style[i] : VIVAR_STYLE_STDOUT;
    if (s == VIVAR_STYLE_INPUT) continue;
    keptText += text[i];
    keptStyle += s;
  }
  text.swap(keptText);
  style.swap(keptStyle);
}

// How many leading characters carry the prompt style.
size_t PromptLength(const voString& style) {
  // Counting stops at the first other style, so prompt-styled characters further along the line do
  // not count, and an empty style gives 0.
  size_t n = 0;
  while (n < style.size() && style[n] == VIVAR_STYLE_PROMPT) ++n;
  return n;
}

}  // namespace

// Entry number 0 means that no entry exists yet; NewEntry begins at 1.
kexVornixSession::kexVornixSession()
    : mInitialized(false),
      mTerminal(nullptr),
      mMaxHistory(20),
      mStartEntryNumber(0),
      mCurrentEntryNumber(0),
      mEntryHasOutput(false),
      mOutputTextOffset(0),
      mOutputType(LINE_OUTPUT),
      mOutputDisplayType(NO_NODE),
      mOutputMarkupType(PLAIN_TEXT),
      mMetaCommandType(NO_META_COMMAND),
      mFirstOutputLine(false),
      mEntryOutputLines(0),
      mPreTextBufferLines(0),
      mPreTextBufferedStart(0),
      mScreenRows(0),
      mScreenCols(0),
      mTopScrollRow(0),
      mBotScrollRow(0),
      mRestoreInputEcho(false),
      mAutoDetect(1),
      mHideTypedInput(false),
      mHideNow(false),
      mPastedLines(0),
      mSkipLSEcho(false),
      mContinuation(0) {}

// The idle source holds a bare pointer to this object, so it must be removed before the memory
// goes.
kexVornixSession::~kexVornixSession() {
  Finalize();
}

// The shell and document arguments are only checked for null; the nodes come from the document
// that the terminal returns. The session counts as initialized before the lookups, so after a
// failed lookup Finalize has to run before Init can be tried again.
voresult kexVornixSession::Init(kexIVornixTerminal* terminal, voIPresShell* presShell,
                                voIDOMDocument* document, PRInt32 nRows, PRInt32 nCols) {
  if (mInitialized) return VO_ERROR_ALREADY_INITIALIZED;
  if (!terminal || !presShell || !document) return VO_ERROR_NULL_POINTER;
  mTerminal = terminal;
  mInitialized = true;
  mScreenRows = nRows;
  mScreenCols = nCols;
  // Screen rows count upwards from the bottom: with 24 rows the scroll region runs from row 23 at
  // the top to row 0, the whole screen.
  mTopScrollRow = nRows - 1;
  mBotScrollRow = 0;

  voCOMPtr<voIDOMDocument> domDoc;
  if (VO_FAILED(terminal->GetDOMDocument(domDoc.OutParam())) || !domDoc) return VO_ERROR_FAILURE;
  voCOMPtr<voIDOMHTMLDocument> htmlDoc = VO_Query<voIDOMHTMLDocument>(domDoc);
  if (!htmlDoc) return VO_ERROR_FAILURE;
  mDocument = domDoc;

  voCOMPtr<voIDOMNodeList> bodies;
  if (VO_FAILED(htmlDoc->GetElementsByTagName(u"body", bodies.OutParam())) || !bodies)
    return VO_ERROR_FAILURE;
  bodies->Item(0, mBodyNode.OutParam());
  if (!mBodyNode) return VO_ERROR_FAILURE;

  voCOMPtr<voIDOMElement> sessionElement;
  htmlDoc->GetElementById(u"session", sessionElement.OutParam());
  // A page without an element of id "session" gets its entries directly in the body.
  mSessionNode = sessionElement ? voCOMPtr<voIDOMNode>(sessionElement) : mBodyNode;
  mTreeNode = mSessionNode;
  return VO_FAILED(NewPreface()) ? VO_ERROR_FAILURE : VO_OK;
}

// Holds output that arrives before the first prompt. Setting mEntryHasOutput makes that prompt go
// through NewEntry; otherwise ReadLine would call DisplayInput before any input text node exists.
voresult kexVornixSession::NewPreface() {
  voCOMPtr<voIDOMElement> preface;
  voresult rv = NewElement(mDocument.get(), "div", "preface", 0, mSessionNode.get(), nullptr,
                           preface.OutParam());
  if (VO_FAILED(rv)) return rv;
  mOutputBlockNode = preface;
  ForgetDisplayNode();
  mEntryHasOutput = true;
  return VO_OK;
}

// The source is cancelled before the initialized test, so this holds in every state, and a second
// call does nothing more. The nodes are released but stay in the page.
voresult kexVornixSession::Finalize() {
  CancelContinuation();
  if (!mInitialized) return VO_OK;
  mInitialized = false;
  // An open stream holds its frame's document and the host's request.
  if (mStream) CloseStream();
  mFragmentBuffer.clear();
  mBodyNode = nullptr;
  mSessionNode = nullptr;
  mTreeNode = nullptr;
  mFirstEntryNode = nullptr;
  mCurrentEntryNode = nullptr;
  mPromptSpanNode = nullptr;
  mCommandSpanNode = nullptr;
  mInputTextNode = nullptr;
  mOutputBlockNode = nullptr;
  mOutputDisplayNode = nullptr;
  mOutputTextNode = nullptr;
  mScreenNode = nullptr;
  mDocument = nullptr;
  mTerminal = nullptr;
  return VO_OK;
}

// Runs until a read reports no opcodes, a step fails or the cap is reached. The document is
// flushed and scrolled once after the loop instead of once per read.
voresult kexVornixSession::ReadAll(kexIZureVizuAux* zureVizu, bool* processedData) {
  if (processedData) *processedData = false;
  if (!zureVizu || !mInitialized) return VO_ERROR_FAILURE;
  // This call takes over the work of a waiting continuation; a new one is scheduled at the end if
  // output is still left.
  CancelContinuation();

  bool flushAtEnd = false;
  bool moreWaiting = false;
  voresult rv = VO_OK;
  const char* abortCode = "";
  for (int reads = 0;; ++reads) {
    // The cap is tested before reading, so nothing is taken from the terminal and then dropped:
    // reads 0 to 1999 are handled and the next one waits for the main loop.
    if (reads == kMaxReadsPerCall) {
      moreWaiting = true;
      break;
    }
    PRInt32 opcodes = 0, opvals = 0, bufRow = 0, bufCol = 0;
    PRUnichar* rawText = nullptr;
    PRUnichar* rawStyle = nullptr;
    rv = zureVizu->ReadAux(&opcodes, &opvals, &bufRow, &bufCol, &rawText, &rawStyle);
    if (VO_FAILED(rv)) {
      abortCode = "zureVizuReadAux";
      break;
    }
    if (opcodes == 0) break;
    if (processedData) *processedData = true;
    voString text = TakeText(rawText);
    voString style = TakeText(rawStyle);

    // The mode follows the screen bit of each read. The switch comes before the read is handled,
    // so a line or stream read that follows screen reads already finds screen mode left.
    if ((opcodes & VIVAR_OP_SCREEN) && mOutputType != SCREEN_OUTPUT) {
      if (VO_FAILED(rv = EnterScreenMode(zureVizu))) break;
    } else if (!(opcodes & VIVAR_OP_SCREEN) && mOutputType == SCREEN_OUTPUT) {
      if (VO_FAILED(rv = LeaveScreenMode(zureVizu))) break;
    }

    if (opcodes & VIVAR_OP_STREAM) {
      if (VO_FAILED(rv = ReadStream(zureVizu, opcodes, text))) break;
      if (opcodes & VIVAR_OP_NEWLINE) flushAtEnd = true;
      continue;
    }
    if (opcodes & VIVAR_OP_SCREEN) {
      rv = ReadScreen(zureVizu, opcodes, opvals, bufRow, text, style);
      if (VO_FAILED(rv)) break;
      flushAtEnd = false;
      continue;
    }
    flushAtEnd = true;
    if (VO_FAILED(rv = ReadLine(zureVizu, opcodes, text, style))) break;
  }

  if (VO_FAILED(rv)) {
    // What was read before the failure (often the last lines of a program
    // that has ended) is still shown.
    if (flushAtEnd) FlushOutput(CLOSE_INCOMPLETE_FLUSH);
    VRNX_TRACE(":kexVornixSession::ReadAll:", 10, ("Aborting on error, result=0x%x\n", rv));
    Abort(zureVizu, voString::FromASCII(abortCode));
    return rv;
  }
  if (flushAtEnd) {
    if (VO_FAILED(rv = FlushOutput(SPLIT_INCOMPLETE_FLUSH))) return rv;
    // Without output in the entry the caret belongs in the command line, where DisplayInput has
    // put it, and must not be moved below.
    if (mEntryHasOutput && VO_FAILED(rv = PositionOutputCursor(zureVizu))) return rv;
    if (VO_FAILED(rv = ScrollSelectionIntoView())) return rv;
  }
  mTerminal->ShowCaret();
  if (VO_FAILED(rv = ScrollToBottomLeft())) return rv;
  if (moreWaiting) ScheduleContinuation();
  return VO_OK;
}

// The order matters: the prompt is cut off first, the hiding decision comes before any text
// reaches the document, and meta lines leave before entries are touched.
voresult kexVornixSession::ReadLine(kexIZureVizuAux* zureVizu, PRInt32 opcodes, voString& text,
                                    voString& style) {
  bool input = opcodes & VIVAR_OP_INPUT;
  bool prompt = opcodes & VIVAR_OP_PROMPT;
  bool meta = opcodes & VIVAR_OP_META;
  bool completion = opcodes & VIVAR_OP_COMPLETION;
  bool newline = opcodes & VIVAR_OP_NEWLINE;
  voresult rv;


  size_t promptLength = 0;
  voString promptText;
  if (prompt) {
    promptLength = PromptLength(style);
    promptText = text.substr(0, promptLength);
    // Suppose the last prompt was "% " and a line "$ total" arrives without the input bit, its
    // first two characters in prompt style: it is treated as output and those two are restyled. A
    // line that is nothing but prompt, or that has the input bit, is accepted even if the prompt
    // has changed, and becomes the one compared with next time.
    if (promptLength < text.size() && !input && promptText != mShellPrompt) {
      // A prompt-like start of an output line is output.
      prompt = false;
      for (size_t i = 0; i < promptLength; ++i) style[i] = VIVAR_STYLE_STDOUT;
    } else {
      text.erase(0, promptLength);
      if (style.size() >= promptLength) style.erase(0, promptLength);
      mShellPrompt = promptText;
    }
  }

  // Line ends of plain output do not count down, since only command lines can come from the paste.
  if (newline && (input || prompt || meta) && mPastedLines > 0) --mPastedLines;
  // The emptied line that follows an entered meta line is no input yet:
  // only a line with something typed, or an entered one, ends the meta
  // command (the tree walk keeps every key until it is left).
  bool typedLine = newline || !text.empty();
  // While the session's own listing command is echoed, the meta command stays in force and the
  // echo is not turned back on. The first line with text or a line end uses up the flag.
  if (input && !meta && mSkipLSEcho) {
    if (typedLine) mSkipLSEcho = false;
  } else if (input && !meta) {
    if (typedLine) mMetaCommandType = NO_META_COMMAND;
    if (mRestoreInputEcho) {
      if (VO_FAILED(rv = zureVizu->SetEchoFlag(true))) return rv;
      mRestoreInputEcho = false;
    }
  }
  // Whether typed characters may be shown is asked once per read, after our own echo is back on and before
  // any of them reaches the document.
  // A line without typed characters has nothing to hide, and most lines are
  // output: only those with typed characters cost the question.
  bool typed = style.find(static_cast<PRUnichar>(VIVAR_STYLE_INPUT)) != voString::npos;
  bool hidden = false;
  // If the terminal cannot answer, the characters are treated as hidden, so a failure cannot put a
  // password on the page.
  if (typed && (VO_FAILED(zureVizu->GetInputHidden(&hidden)) || hidden)) {
    hidden = true;
    mHideTypedInput = true;
  }
  mHideNow = hidden || mHideTypedInput;
  // A completion line is not run as a meta command; it goes on below like an ordinary line.
  if (meta && !completion) return ReadMeta(zureVizu, text, style, newline, promptText, promptLength);

  if (prompt) {
    // A shell redraws its line while the user types: reads of "l" and then "ls" after the same
    // prompt both update one entry. Only after Enter or some output does the next prompt start
    // another.
    if (mEntryHasOutput) {
      // The old entry's output and meta command are finished first, because NewEntry points the
      // output block at the new entry.
      if (VO_FAILED(rv = BreakOutput(false))) return rv;
      if (VO_FAILED(rv = EndMetaCommand(zureVizu))) return rv;
      if (VO_FAILED(rv = NewEntry(promptText))) return rv;
      // True for the first entry only, since trimming keeps the start number at least one behind
      // the current one.
      if (mCurrentEntryNumber == mStartEntryNumber && VO_FAILED(rv = Resize(zureVizu)))
        return rv;
    }
    // The column includes the prompt: column 7 after a prompt of 2 characters is offset 5 in the
    // command. If the column cannot be read it stays 0 and the offset is held at 0.
    PRInt32 column = 0;
    zureVizu->GetCursorColumn(&column);
    int cursorColumn = column - static_cast<int>(promptLength);
    if (cursorColumn < 0) cursorColumn = 0;
    if (VO_FAILED(rv = DisplayInput(text, style, cursorColumn))) return rv;
    if (newline) {
      // The command has been entered: what follows is its output, and the next prompt opens a new
      // entry.
      mEntryHasOutput = true;
      mFirstOutputLine = true;
      mHideTypedInput = false;
    }
    return VO_OK;
  }

  if (!mEntryHasOutput) {
    // Output below a command line that was never entered: the program wrote
    // while it waited at its prompt (a trap, a job notice). What was being
    // typed there is no command of this entry; it shows again with the
    // prompt that follows, or in the output when none does.
    if (mInputTextNode && VO_FAILED(mInputTextNode->SetData(voString())))
      return VO_ERROR_FAILURE;
    mEntryHasOutput = true;
    mFirstOutputLine = true;
  }
  if (newline) {
    // Markup is looked for in what the user may see: never in a password.
    if (mHideNow) RemoveTypedInput(text, style);
    if (VO_FAILED(rv = AutoDetectMarkup(text, mFirstOutputLine, false))) return rv;
    mFirstOutputLine = false;
  }
  // Plain text is shown even while its line is incomplete. Detected markup is taken by whole
  // lines, so a read without a line end adds nothing here, and its styles are dropped.
  if (mOutputMarkupType == PLAIN_TEXT)
    rv = ProcessOutput(text, style, newline, false);
  else
    rv = newline ? ProcessOutput(text, voString(), true, true) : VO_OK;
  if (newline) mHideTypedInput = false;
  return rv;
}

// Builds an entry block holding an input line, with prompt and command spans, and an empty output
// block. The member pointers then move to these nodes, so later reads write into the new entry.
voresult kexVornixSession::NewEntry(const voString& promptText) {
  voresult rv;
  if (mCurrentEntryNumber == 0) {
    mCurrentEntryNumber = mStartEntryNumber = 1;
  } else {
    // mCommandSpanNode still points at the previous entry here. Its command gets its event
    // handlers only now, when that line can no longer be edited.
    if (VO_FAILED(rv = SetEventAttributes(mCommandSpanNode.get(), "command", mCurrentEntryNumber)))
      return VO_ERROR_FAILURE;
    mCurrentEntryNumber += 1;
    // The limit counts entries besides the current one. With a limit of 20 and start 1, entry 22
    // gives a difference of 21, so entry 1 is removed and 2 to 22 remain.
    if (mCurrentEntryNumber - mStartEntryNumber > mMaxHistory &&
        VO_FAILED(rv = RemoveOldestEntry()))
      return VO_ERROR_FAILURE;
  }

  voIDOMDocument* doc = mDocument.get();
  const int n = mCurrentEntryNumber;
  voCOMPtr<voIDOMElement> entry, inputDiv, output;
  if (VO_FAILED(NewElement(doc, "div", "entry", n, mSessionNode.get(), nullptr,
                           entry.OutParam())))
    return VO_ERROR_FAILURE;
  mCurrentEntryNode = entry;
  if (!mFirstEntryNode) mFirstEntryNode = entry;
  if (VO_FAILED(NewElement(doc, "div", "input", n, entry.get(), nullptr, inputDiv.OutParam())))
    return VO_ERROR_FAILURE;
  if (VO_FAILED(NewElement(doc, "span", "prompt", n, inputDiv.get(), nullptr,
                           mPromptSpanNode.OutParam())) ||
      VO_FAILED(SetEventAttributes(mPromptSpanNode.get(), "prompt", n)))
    return VO_ERROR_FAILURE;

  if (!mPromptHTML.IsEmpty()) {
    // "#" in the prompt's ids and handlers becomes the entry's number.
    if (VO_FAILED(InsertFragment(mPromptHTML, mPromptSpanNode.get(), n, nullptr)))
      return VO_ERROR_FAILURE;
  } else {
    voCOMPtr<voIDOMElement> noicons, icon;
    voCOMPtr<voIDOMText> promptTextNode, space;
    if (VO_FAILED(NewElementWithText(doc, "span", "noicons", -1, mPromptSpanNode.get(), nullptr,
                                     noicons.OutParam(), promptTextNode.OutParam())) ||
        VO_FAILED(promptTextNode->SetData(promptText)) ||
        VO_FAILED(NewElement(doc, "img", "", -1, mPromptSpanNode.get(), nullptr,
                             icon.OutParam())) ||
        VO_FAILED(icon->SetAttribute(u"class", u"icons")) ||
        VO_FAILED(icon->SetAttribute(u"src", u"chrome://vornix/content/wheel.gif")) ||
        VO_FAILED(icon->SetAttribute(u"align", u"middle")) ||
        VO_FAILED(doc->CreateTextNode(u" ", space.OutParam())) ||
        VO_FAILED(mPromptSpanNode->AppendChild(space.get(), nullptr)))
      return VO_ERROR_FAILURE;
  }

  if (VO_FAILED(NewElementWithText(doc, "span", "command", n, inputDiv.get(), nullptr,
                                   mCommandSpanNode.OutParam(), mInputTextNode.OutParam())) ||
      VO_FAILED(NewElement(doc, "div", "output", n, entry.get(), nullptr, output.OutParam())))
    return VO_ERROR_FAILURE;
  mOutputBlockNode = output;
  ForgetDisplayNode();
  mHideTypedInput = false;
  mEntryHasOutput = false;
  mEntryOutputLines = 0;
  return VO_OK;
}

// The next sibling is fetched before the removal, because a removed node has no siblings to
// follow. The start number moves along so that the difference to the current number stays right.
voresult kexVornixSession::RemoveOldestEntry() {
  if (!mFirstEntryNode) return VO_ERROR_FAILURE;
  voCOMPtr<voIDOMNode> next;
  mFirstEntryNode->GetNextSibling(next.OutParam());
  voresult rv = RemoveChild(mSessionNode.get(), mFirstEntryNode.get());
  if (VO_FAILED(rv)) return rv;
  mFirstEntryNode = next;
  mStartEntryNumber += 1;
  return VO_OK;
}

// The whole command text is replaced at each read, so redrawn lines do not pile up.
voresult kexVornixSession::DisplayInput(const voString& text, const voString& style,
                                        int cursorColumn) {
  voString shown = text;
  if (mHideNow) {
    // A password typed after a prompt: keep only what the program wrote.
    shown.clear();
    for (size_t i = 0; i < text.size(); ++i)
      if (i >= style.size() || style[i] != VIVAR_STYLE_INPUT) shown += text[i];
    cursorColumn = 0;
  }
  if (VO_FAILED(mInputTextNode->SetData(shown))) return VO_ERROR_FAILURE;
  // An offset beyond the end of a text node is not valid for a selection: column 5 in "ls" becomes
  // 2.
  if (cursorColumn > static_cast<int>(shown.size())) cursorColumn = static_cast<int>(shown.size());
  if (cursorColumn > 0 || !mPromptHTML.IsEmpty())
    return CollapseSelection(mInputTextNode.get(), cursorColumn);
  // With an empty command or the cursor at its start, the caret goes to the end of the prompt
  // instead. In the default prompt the last child is the space that NewEntry appends, so the
  // offset is 1.
  voCOMPtr<voIDOMNode> last;
  mPromptSpanNode->GetLastChild(last.OutParam());
  voCOMPtr<voIDOMCharacterData> lastText = VO_Query<voIDOMCharacterData>(last);
  uint32_t length = 0;
  if (lastText) lastText->GetLength(&length);
  return CollapseSelection(last ? last.get() : mPromptSpanNode.get(),
                           static_cast<PRInt32>(length));
}

voresult kexVornixSession::CollapseSelection(voIDOMNode* node, PRInt32 offset) {
  voCOMPtr<voISelectionController> controller;
  if (VO_FAILED(mTerminal->GetSelectionController(controller.OutParam())) || !controller)
    return VO_ERROR_FAILURE;
  voCOMPtr<voISelection> selection;
  if (VO_FAILED(controller->GetSelection(voISelectionController::SELECTION_NORMAL,
                                         selection.OutParam())) ||
      !selection)
    return VO_ERROR_FAILURE;
  return selection->Collapse(node, offset);
}

voresult kexVornixSession::ScrollSelectionIntoView() {
  voCOMPtr<voISelectionController> controller;
  if (VO_FAILED(mTerminal->GetSelectionController(controller.OutParam())) || !controller)
    return VO_ERROR_FAILURE;
  controller->ScrollSelectionIntoView(voISelectionController::SELECTION_NORMAL,
                                      voISelectionController::SELECTION_FOCUS_REGION);
  return VO_OK;
}

voresult kexVornixSession::ScrollToBottomLeft() {
  voCOMPtr<voIPresShell> presShell;
  if (VO_FAILED(mTerminal->GetPresShell(presShell.OutParam())) || !presShell)
    return VO_ERROR_FAILURE;
  // New nodes must be laid out before scrolling, or the bottom would be that of the older, shorter
  // page.
  presShell->FlushPendingNotifications();
  voCOMPtr<voIDocShell> docShell;
  if (VO_FAILED(mTerminal->GetDocShell(docShell.OutParam())) || !docShell)
    return VO_ERROR_FAILURE;
  voCOMPtr<voIDOMWindow> window = VO_GetInterface<voIDOMWindow>(docShell.get());
  // The distances are larger than needed; the window stops at its left and bottom edges.
  if (!window || VO_FAILED(window->ScrollBy(-99999, 99999))) return VO_ERROR_FAILURE;
  return VO_OK;
}

// An unchanged size returns early, so the terminal is not told again. A null zureVizu is allowed:
// then only the stored size and the scroll region change.
voresult kexVornixSession::Resize(kexIZureVizuAux* zureVizu) {
  if (!mInitialized) return VO_ERROR_NOT_INITIALIZED;
  PRInt32 rows = 0, cols = 0, xPixels = 0, yPixels = 0;
  voresult rv = mTerminal->ScreenSize(&rows, &cols, &xPixels, &yPixels);
  if (VO_FAILED(rv)) return rv;
  if (rows == mScreenRows && cols == mScreenCols) return VO_OK;
  mScreenRows = rows;
  mScreenCols = cols;
  mTopScrollRow = rows - 1;
  mBotScrollRow = 0;
  VRNX_TRACE(":kexVornixSession::Resize:", 10,
             ("Resizing Vornix, nRows=%d, nCols=%d\n", rows, cols));
  return zureVizu ? zureVizu->ResizeAux(rows, cols) : VO_OK;
}

// The terminal connection is closed even when the session is not initialized, and the continuation
// is cancelled first so that the main loop does not poll for it again. A message that cannot be
// built is no error, as the closing is already done.
voresult kexVornixSession::Abort(kexIZureVizuAux* zureVizu, const voString& abortCode) {
  VRNX_TRACE(":kexVornixSession::Abort:", 10, ("Aborting session; closing ZureVizu\n"));
  CancelContinuation();
  if (zureVizu) zureVizu->CloseAux();
  if (!mInitialized) return VO_OK;
  voString message = u"Error in Vornix (code " + abortCode + u"); session closed.";
  voCOMPtr<voIDOMElement> errmsg;
  voCOMPtr<voIDOMText> errText;
  if (VO_FAILED(NewElementWithText(mDocument.get(), "div", "errmsg", -1, mSessionNode.get(),
                                   nullptr, errmsg.OutParam(), errText.OutParam())) ||
      VO_FAILED(errText->SetData(message)))
    return VO_OK;
  voCOMPtr<voISelectionController> controller;
  if (VO_FAILED(mTerminal->GetSelectionController(controller.OutParam())) || !controller)
    return VO_ERROR_FAILURE;
  CollapseSelection(errText.get(), static_cast<PRInt32>(message.size()));
  controller->ScrollSelectionIntoView(voISelectionController::SELECTION_NORMAL,
                                      voISelectionController::SELECTION_FOCUS_REGION);
  return VO_OK;
}

voresult kexVornixSession::GetCurrentEntryNumber(PRInt32* number) {
  if (!number) return VO_ERROR_NULL_POINTER;
  *number = mCurrentEntryNumber;
  return VO_OK;
}

voresult kexVornixSession::GetHistory(PRInt32* history) {
  if (!history) return VO_ERROR_NULL_POINTER;
  *history = mMaxHistory;
  return VO_OK;
}

// At least one earlier entry is kept. With entries 10 to 30 and a new limit of 5, the excess is 20
// - 5 = 15, so the start moves to 25. If a removal fails, the old limit stays.
voresult kexVornixSession::SetHistory(PRInt32 history) {
  if (history < 1) history = 1;
  if (mInitialized && mCurrentEntryNumber > 0 && history < mMaxHistory) {
    int excess = (mCurrentEntryNumber - mStartEntryNumber) - history;
    for (int i = 0; i < excess; ++i) {
      voresult rv = RemoveOldestEntry();
      if (VO_FAILED(rv)) return rv;
    }
  }
  mMaxHistory = history;
  return VO_OK;
}

// The caller gets its own buffer and must free it with the host's allocator. The loop runs up to
// and including size() to copy the closing zero.
voresult kexVornixSession::GetPrompt(PRUnichar** prompt) {
  if (!prompt) return VO_ERROR_NULL_POINTER;
  *prompt = static_cast<PRUnichar*>(PR_Malloc((mPromptHTML.size() + 1) * sizeof(PRUnichar)));
  if (!*prompt) return VO_ERROR_OUT_OF_MEMORY;
  for (size_t i = 0; i <= mPromptHTML.size(); ++i) (*prompt)[i] = mPromptHTML.c_str()[i];
  return VO_OK;
}

// Entries already in the document keep their prompt; the new markup is used from the next NewEntry
// on.
voresult kexVornixSession::SetPrompt(const PRUnichar* prompt) {
  mPromptHTML = voString::FromRaw(prompt);
  return VO_OK;
}

voresult kexVornixSession::GetScreenMode(bool* screenMode) {
  if (!screenMode) return VO_ERROR_NULL_POINTER;
  *screenMode = static_cast<bool>(mScreenNode);
  return VO_OK;
}

void kexVornixSession::ScheduleContinuation() {
  // At most one source is pending, so repeated early stops do not add up.
  if (mContinuation) return;
  // Below the priority of input watches and timers, so that keys and other
  // documents go first.
  mContinuation = g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, &kexVornixSession::ContinueReading,
                                  this, nullptr);
}

void kexVornixSession::CancelContinuation() {
  if (mContinuation) g_source_remove(mContinuation);
  mContinuation = 0;
}

// The identifier is cleared before polling because ReadAll begins with CancelContinuation, which
// would otherwise remove the source that is just running. Clearing it afterwards would lose the
// identifier of a newly scheduled one.
int kexVornixSession::ContinueReading(void* data) {
  auto* self = static_cast<kexVornixSession*>(data);
  // This source ends here; ReadAll schedules a new one if it stops early again.
  self->mContinuation = 0;
  if (self->mTerminal) self->mTerminal->Poll();
  return G_SOURCE_REMOVE;
}
