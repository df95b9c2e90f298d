// The session turns what the terminal reports into the terminal document:
// an entry per command (prompt, command line, output), a bounded history, a
// character grid while a full-screen program runs. Its work is split by
// concern: kexVornixSession.cc (reading, entries, input line),
// kexVornixSessionOutput.cc (output lines and their limits),
// kexVornixSessionScreen.cc (screen mode), kexVornixSessionMarkup.cc (markup
// streams and detected markup). Meta commands enter through the meta-line
// step of ReadAll.
#ifndef VORNIX_KEXVORNIXSESSION_H
#define VORNIX_KEXVORNIXSESSION_H

#include <stdio.h>

#include "host/prtypes.h"
#include "host/voCOMPtr.h"
#include "host/voString.h"
#include "vornix/kexIVornixStream.h"

class kexIVornixTerminal;
class kexIZureVizuAux;
class voIDOMDocument;
class voIDOMElement;
class voIDOMNode;
class voIDOMText;
class voIPresShell;

class kexVornixSession {
 public:
  enum OutputType { LINE_OUTPUT = 0, SCREEN_OUTPUT = 1, STREAM_OUTPUT = 2 };
  enum OutputDisplayType {
    NO_NODE = 0,
    PRE_STDOUT_NODE = 1,
    PRE_STDERR_NODE = 2,
    PRE_STDIN_NODE = 3,
    DIV_MIXED_NODE = 4,
    SPAN_DUMMY_NODE = 5
  };
  enum OutputMarkupType {
    PLAIN_TEXT = 0,
    TEXT_FRAGMENT = 1,        // detected markup in ordinary output, shown as text
    JS_FRAGMENT = 2,          // trusted script; its result is inserted
    HTML_FRAGMENT = 3,        // trusted markup, inserted sanitised
    HTML_DOCUMENT = 4,        // shown in a frame
    XML_DOCUMENT = 5,         // shown in a frame
    INSECURE_FRAGMENT = 6,    // a stream without the session's cookie
    OVERFLOW_FRAGMENT = 7,    // a fragment that grew too long
    INCOMPLETE_FRAGMENT = 8   // a stream the user interrupted
  };
  enum MetaCommandType {
    NO_META_COMMAND = 0,
    DEFAULT_META_COMMAND = 1,  // ":text" runs the page's MetaDefault
    HTTP_META_COMMAND = 2,     // "http:address" shows the address in a frame
    JS_META_COMMAND = 3,       // "js:script" runs in the page
    TREE_META_COMMAND = 4,     // "tree:" walks the page from the keyboard
    LS_META_COMMAND = 5        // "ls:dir" lists a directory as clickable names
  };
  enum TreeActionCode {
    MOVE_UP = 1,
    MOVE_DOWN = 2,
    MOVE_LEFT = 3,
    MOVE_RIGHT = 4,
    PRINT_ATTS = 5,
    PRINT_HTML = 6
  };
  enum FlushActionType {
    DISPLAY_INCOMPLETE_FLUSH = 0,
    SPLIT_INCOMPLETE_FLUSH = 1,
    CLEAR_INCOMPLETE_FLUSH = 2,
    CLOSE_INCOMPLETE_FLUSH = 3
  };

  // Output lines kept per entry.
  static constexpr int kMaxOutputLines = 300;
  // Reads handled by one ReadAll; a program that never stops writing must
  // not keep keys and other documents waiting.
  static constexpr int kMaxReadsPerCall = 2000;
  // Characters of markup buffered before it is shown.
  static constexpr size_t kMaxFragmentLength = 99999;
  // Pixels a frame may grow to fit its document.
  static constexpr int kMaxFrameHeight = 800;

  kexVornixSession();
  ~kexVornixSession();
  kexVornixSession(const kexVornixSession&) = delete;
  kexVornixSession& operator=(const kexVornixSession&) = delete;

  voresult Init(kexIVornixTerminal* terminal, voIPresShell* presShell, voIDOMDocument* document,
                PRInt32 nRows, PRInt32 nCols);
  voresult Finalize();
  voresult Resize(kexIZureVizuAux* zureVizu);
  // Handles at most kMaxReadsPerCall reads; when output is still waiting
  // after that, the terminal is polled again from the main loop.
  voresult ReadAll(kexIZureVizuAux* zureVizu, bool* processedData);
  voresult Abort(kexIZureVizuAux* zureVizu, const voString& abortCode);
  voresult GetCurrentEntryNumber(PRInt32* number);
  voresult GetHistory(PRInt32* history);
  voresult SetHistory(PRInt32 history);
  voresult GetPrompt(PRUnichar** prompt);
  voresult SetPrompt(const PRUnichar* prompt);
  voresult GetScreenMode(bool* screenMode);
  // Looks at text before it is sent: in the tree command a single key is
  // used here (consumed); a line end outside screen mode asks for a size
  // check first.
  voresult Preprocess(const voString& text, bool* consumed, bool* checkSize);
  // Text about to be sent as a paste: no meta command is taken from the
  // lines it touches.
  void NotePaste(const voString& text);
  // Prints the tree command's view of `node` to `file` after `action`.
  voresult TraverseDOMTree(FILE* file, voIDOMNode* root, voCOMPtr<voIDOMNode>& node, int action);
  // The markup of `node`: its start tag only, or with `deep` its subtree.
  static voresult ToHTMLString(voIDOMNode* node, const voString& indent, voString& html, bool deep,
                               bool insidePre);

 private:
  // --- kexVornixSession.cc: reading, entries, the input line.
  voresult ReadLine(kexIZureVizuAux* zureVizu, PRInt32 opcodes, voString& text, voString& style);
  voresult NewPreface();
  voresult NewEntry(const voString& promptText);
  voresult RemoveOldestEntry();
  voresult DisplayInput(const voString& text, const voString& style, int cursorColumn);
  voresult ScrollToBottomLeft();
  voresult ScrollSelectionIntoView();
  voresult CollapseSelection(voIDOMNode* node, PRInt32 offset);
  // Keeps the main loop calling back while the terminal has more for us.
  void ScheduleContinuation();
  void CancelContinuation();
  static int ContinueReading(void* session);

  // --- kexVornixSessionOutput.cc: output lines.
  voresult ProcessOutput(const voString& text, const voString& style, bool newline,
                         bool streamOutput);
  bool IsMarkupOutput() const;
  voresult BreakOutput(bool positionCursorBelow);
  voresult AppendOutput(const voString& text, const voString& style, bool newline);
  voresult AppendUniformLine(const voString& text, PRUnichar uniformStyle, bool newline);
  voresult AppendMixedLine(const voString& text, const voString& style, bool newline);
  voresult FlushOutput(FlushActionType action);
  voresult LimitOutputLines(bool deleteAllOld);
  voresult PositionOutputCursor(kexIZureVizuAux* zureVizu);
  void ForgetDisplayNode();
  void ClearBufferedLines();
  void DropFirstBufferedLine();

  // --- kexVornixSessionMarkup.cc: markup streams and detected markup.
  voresult ReadStream(kexIZureVizuAux* zureVizu, PRInt32 opcodes, const voString& text);
  voresult AutoDetectMarkup(const voString& text, bool firstOutputLine, bool secure);
  voresult InitStream(const char* baseAddress, OutputMarkupType type, bool secure);
  voresult ProcessMarkupOutput(const voString& text, bool newline, bool streamOutput);
  voresult BreakMarkupOutput();
  voresult ShowFragmentAsText();
  voresult CloseStream();
  voresult InsertFragment(const voString& markup, voIDOMNode* parent, int entryNumber,
                          voIDOMNode* before);
  voresult NewIFrame(voIDOMNode* parent, int number, int frameBorder, const voString& src,
                     const voString& width, const voString& height, voString& frameName);

  // --- kexVornixSessionMeta.cc: meta commands and the directory listing.
  voresult ReadMeta(kexIZureVizuAux* zureVizu, const voString& text, const voString& style,
                    bool newline, const voString& promptText, size_t promptLength);
  voresult RunMetaCommand(kexIZureVizuAux* zureVizu, int type, const voString& args);
  voresult ShowMetaOutput(const voString& result);
  voresult AppendLineLS(const voString& text, const voString& style);
  voresult AppendListedName(const voString& entry, voIDOMNode* before);
  // The listing belongs to its entry; a new entry ends it.
  voresult EndMetaCommand(kexIZureVizuAux* zureVizu);

  // --- kexVornixSessionScreen.cc: screen mode.
  voresult EnterScreenMode(kexIZureVizuAux* zureVizu);
  voresult LeaveScreenMode(kexIZureVizuAux* zureVizu);
  voresult ReadScreen(kexIZureVizuAux* zureVizu, PRInt32 opcodes, PRInt32 opvals, PRInt32 bufRow,
                      const voString& text, const voString& style);
  voresult NewScreen();
  voresult RemoveScreen();
  voresult GetRow(PRInt32 row, voIDOMNode** node);
  voresult NewRow(voIDOMNode* reference, voIDOMNode** node);
  voresult DisplayRow(const voString& text, const voString& style, PRInt32 row);
  voresult PositionScreenCursor(PRInt32 row, PRInt32 col);

  bool mInitialized;
  kexIVornixTerminal* mTerminal;  // owner; not counted
  voCOMPtr<voIDOMDocument> mDocument;
  voCOMPtr<voIDOMNode> mBodyNode;
  voCOMPtr<voIDOMNode> mSessionNode;
  voCOMPtr<voIDOMNode> mTreeNode;
  voCOMPtr<voIDOMNode> mFirstEntryNode;
  voCOMPtr<voIDOMNode> mCurrentEntryNode;
  int mMaxHistory;
  int mStartEntryNumber;
  int mCurrentEntryNumber;
  bool mEntryHasOutput;
  voCOMPtr<voIDOMElement> mPromptSpanNode;
  voCOMPtr<voIDOMElement> mCommandSpanNode;
  voCOMPtr<voIDOMText> mInputTextNode;
  voCOMPtr<voIDOMNode> mOutputBlockNode;
  voCOMPtr<voIDOMNode> mOutputDisplayNode;
  voCOMPtr<voIDOMText> mOutputTextNode;
  int mOutputTextOffset;
  OutputType mOutputType;
  OutputDisplayType mOutputDisplayType;
  int mOutputMarkupType;
  int mMetaCommandType;
  bool mFirstOutputLine;
  int mEntryOutputLines;
  int mPreTextBufferLines;
  voString mPreTextIncomplete;
  // The complete lines of the current PRE start at mPreTextBufferedStart;
  // what lies before it was dropped.
  voString mPreTextBuffered;
  size_t mPreTextBufferedStart;
  voString mPreTextDisplayed;
  voCOMPtr<voIDOMNode> mScreenNode;
  int mScreenRows, mScreenCols;
  int mTopScrollRow, mBotScrollRow;
  bool mRestoreInputEcho;
  voString mShellPrompt;
  voString mPromptHTML;
  voString mFragmentBuffer;
  voCOMPtr<kexIVornixStream> mStream;
  int mAutoDetect;
  // Set once input typed on the current line was hidden (the terminal
  // reported a password being typed) and kept until that line ends, so
  // that the line read after the program turned echo on again still keeps
  // the password out of the document.
  bool mHideTypedInput;
  // Whether this read's typed characters are left out.
  bool mHideNow;
  // Line ends still to come from the last paste; meta lines among them are
  // not run.
  int mPastedLines;
  // The listing's own command line, sent by the session, is not the user's.
  bool mSkipLSEcho;
  // The main loop's source that polls the terminal again after a ReadAll
  // stopped early (0: none).
  unsigned mContinuation;
};

#endif
