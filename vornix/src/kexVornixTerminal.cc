/*
 * Runs one terminal inside a document: Init either activates at once or starts a page load whose
 * end triggers Activate, which builds the session, opens the ZureVizu and then hooks up the DOM
 * listeners. Output travels from Observe through Poll into the session's ReadAll. Input travels
 * from SendText or Paste through TakenBeforeSending to the ZureVizu. Both paths need mSession and
 * mZureVizu, which exist only between Activate and Finalize. The doc shell, pres shell and
 * document are held by weak reference, so each use has to resolve them again and cope with their
 * being gone.
 */
#include "kexVornixTerminal.h"

#include <new>

#include "host/voHost.h"
#include "host/voIClipboard.h"
#include "host/voIDOMDocument.h"
#include "host/voIDOMEventTarget.h"
#include "host/voIDocShell.h"
#include "host/voILookAndFeel.h"
#include "host/voIPresShell.h"
#include "host/voISelection.h"
#include "host/voISupportsPrimitives.h"
#include "host/voHostBuffer.h"
#include "kexPasteText.h"
#include "kexSessionCookie.h"
#include "kexVornixListeners.h"
#include "kexVornixLog.h"
#include "kexVornixSession.h"

// Hands back a new terminal already carrying one reference, which the caller owns and must
// release. On failure *result stays null. The terminal is inert until Init is called on it.
voresult VO_NewVornixTerminal(kexIVornixTerminal** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  kexVornixTerminal* made = new (std::nothrow) kexVornixTerminal();
  if (!made) return VO_ERROR_OUT_OF_MEMORY;
  made->AddRef();
  *result = made;
  return VO_OK;
}

kexVornixTerminal::kexVornixTerminal()
    : mInitialized(false), mShell(nullptr), mNeedsResizing(false) {}

// Covers an owner that never called Finalize; after an explicit call this one returns at once,
// because mInitialized is already false.
kexVornixTerminal::~kexVornixTerminal() {
  Finalize();
}

// With an empty url the terminal uses the document the doc shell already shows and activates
// before returning. Otherwise VO_OK only means that the load was started, and activation follows
// in OnEndURLLoad.
voresult kexVornixTerminal::Init(voIDocShell* docShell, kexIVornixShell* shell,
                                 const PRUnichar* url, const PRUnichar* args) {
  if (!docShell) return VO_ERROR_NULL_POINTER;
  if (mInitialized) return VO_ERROR_ALREADY_INITIALIZED;
  // Set before the steps that can fail, so after a failed Init a second one is refused until
  // Finalize has run. Activate also checks this flag, and in the empty-url case it runs inside
  // this call.
  mInitialized = true;
  mDocShell = VO_GetWeakReference(docShell);
  mShell = shell;
  mCommand.clear();
  mPromptPattern.clear();
  mInitInput = voString::FromRaw(args);

  voString address = voString::FromRaw(url);
  if (address.IsEmpty()) return VO_FAILED(Activate()) ? VO_ERROR_FAILURE : VO_OK;
  // The observer must be in place before LoadURI, or a load that finishes quickly could end unseen
  // and the terminal would never activate.
  if (VO_FAILED(docShell->SetDocLoaderObserver(this))) return VO_ERROR_FAILURE;
  voCOMPtr<voIURI> uri;
  if (VO_FAILED(VO_NewURI(address.ToUTF8().c_str(), uri.OutParam())) || !uri ||
      VO_FAILED(docShell->LoadURI(uri.get(), nullptr, 0)))
    return VO_ERROR_FAILURE;
  return VO_OK;
}

// Can be called for more than one URL; the guard at the top of Activate turns later calls into
// no-ops. The loader is told VO_OK whatever Activate returned, so a failed activation shows up
// only in the log and in the methods that then find no session.
voresult kexVornixTerminal::OnEndURLLoad(voISupports*, voIChannel*, voresult) {
  Activate();
  return VO_OK;
}

// Builds the parts in dependency order: weak references, caret, size check, session, ZureVizu,
// cookie, listeners. A failure returns straight away and leaves what was already built in place;
// Finalize is what takes it down.
voresult kexVornixTerminal::Activate() {
  if (!mInitialized) return VO_ERROR_NOT_INITIALIZED;
  // Either reference being set means an activation has already got this far, even if it failed
  // later. Only Finalize clears them, so there is one attempt per Init.
  if (mPresShell || mDOMDocument) return VO_ERROR_FAILURE;

  voCOMPtr<voIDocShell> docShell = VO_QueryReferent<voIDocShell>(mDocShell);
  if (!docShell) return VO_ERROR_FAILURE;
  voCOMPtr<voIPresContext> presContext;
  voCOMPtr<voIPresShell> presShell;
  voCOMPtr<voIDOMDocument> domDoc;
  if (VO_FAILED(docShell->GetPresContext(presContext.OutParam())) || !presContext ||
      VO_FAILED(presContext->GetShell(presShell.OutParam())) || !presShell ||
      VO_FAILED(presShell->GetDocument(domDoc.OutParam())) || !domDoc)
    return VO_ERROR_FAILURE;
  mPresShell = VO_GetWeakReference(presShell.get());
  mDOMDocument = VO_GetWeakReference(domDoc.get());
  if (!mPresShell || !mDOMDocument) return VO_ERROR_FAILURE;

  // ShowCaret and ScreenSize both resolve mPresShell, so they have to come after the assignments
  // above. A missing caret does not stop activation, but a failure to measure does.
  ShowCaret();
  PRInt32 rows = 0, cols = 0, xPixels = 0, yPixels = 0;
  voresult rv = ScreenSize(&rows, &cols, &xPixels, &yPixels);
  if (VO_FAILED(rv)) return rv;
  // The session and the terminal start at the classic size; the first
  // Resize adapts both to the window.
  const PRInt32 kRows = 24, kCols = 80;

  // The session is made before the ZureVizu opens because OpenAux is given this object as its
  // observer: a readiness call ends in Poll, which needs both members set.
  mSession.reset(new (std::nothrow) kexVornixSession());
  if (!mSession) return VO_ERROR_OUT_OF_MEMORY;
  rv = mSession->Init(this, presShell.get(), domDoc.get(), kRows, kCols);
  if (VO_FAILED(rv)) {
    tlog_warning("kexVornixTerminal::Activate: Warning - Failed to initialize VornixSession\n");
    return rv;
  }

  VRNX_TRACE(":kexVornixTerminal::Activate:", 10,
             ("instantiating zurevizu, nRows=%d, nCols=%d\n", kRows, kCols));
  rv = VO_NewZureVizuAux(mZureVizu.OutParam());
  if (VO_FAILED(rv)) {
    tlog_warning("kexVornixTerminal::Activate: Warning - Failed to instantiate ZureVizuAux\n");
    return rv;
  }
  VRNX_TRACE(":kexVornixTerminal::Activate:", 10, ("Opening ZureVizu\n"));
  // Received from OpenAux and stored in mCookie only once the open has succeeded. Until then
  // mCookie is empty and MatchesCookie refuses every cookie.
  voString cookie;
  rv = mZureVizu->OpenAux(mCommand.c_str(), mInitInput.c_str(), mPromptPattern.c_str(), 0, -1,
                          kRows, kCols, 0, 0, domDoc.get(), this, cookie);
  if (VO_FAILED(rv)) {
    tlog_warning("kexVornixTerminal::Activate: Warning - Failed to open ZureVizuAux\n");
    return rv;
  }
  VRNX_TRACE(":kexVornixTerminal::Activate:", 10, ("Opened ZureVizu\n"));
  mCookie = cookie;

  // Listeners come last, so no key or mouse event can reach the terminal before there is a session
  // and a ZureVizu to take it.
  voCOMPtr<voIDOMEventReceiver> receiver = VO_Query<voIDOMEventReceiver>(domDoc);
  if (!receiver) {
    tlog_warning("kexVornixTerminal::Activate: Warning - Failed to get DOM receiver\n");
    return VO_ERROR_FAILURE;
  }
  return RegisterListeners(receiver.get());
}

namespace {

// Pairs the factory for a listener with the interface ID it is registered under, so that adding
// and removing use the same ID. The name appears only in log messages.
struct ListenerKind {
  const char* name;
  voresult (*make)(voIDOMEventListener**, kexIVornixTerminal*);
  const voIID& (*iid)();
};

// The order must match the slots arrays in RegisterListeners and UnregisterListeners, since all
// three are walked with one index. A fifth kind needs a row here, a slot in both arrays and a
// higher bound in both loops.
const ListenerKind kListenerKinds[] = {
    {"key", &VO_NewVornixKeyListener, &voIDOMKeyListener::GetIID},
    {"text", &VO_NewVornixTextListener, &voIDOMTextListener::GetIID},
    {"mouse", &VO_NewVornixMouseListener, &voIDOMMouseListener::GetIID},
    {"drag", &VO_NewVornixDragListener, &voIDOMDragListener::GetIID},
};

}  // namespace

// A member slot is filled only after its listener has been registered, so a non-null slot means
// there is something to remove. If the third kind fails, the first two stay registered until
// Finalize removes them.
voresult kexVornixTerminal::RegisterListeners(voIDOMEventReceiver* receiver) {
  voCOMPtr<voIDOMEventListener>* slots[] = {&mKeyListener, &mTextListener, &mMouseListener,
                                            &mDragListener};
  for (size_t i = 0; i < 4; ++i) {
    const ListenerKind& kind = kListenerKinds[i];
    voCOMPtr<voIDOMEventListener> listener;
    voresult rv = kind.make(listener.OutParam(), this);
    if (VO_FAILED(rv)) {
      tlog_warning("kexVornixTerminal::Activate: Warning - Failed to get %s listener\n",
                   kind.name);
      return rv;
    }
    rv = receiver->AddEventListenerByIID(listener.get(), kind.iid());
    if (VO_FAILED(rv)) {
      tlog_warning("kexVornixTerminal::Activate: Warning - Failed to register %s listener\n",
                   kind.name);
      return rv;
    }
    *slots[i] = listener;
  }
  return VO_OK;
}

void kexVornixTerminal::UnregisterListeners() {
  voCOMPtr<voIDOMEventListener>* slots[] = {&mKeyListener, &mTextListener, &mMouseListener,
                                            &mDragListener};
  // If the document has already gone, the receiver is null; there is nothing to detach from, and
  // the loop just drops the listeners.
  voCOMPtr<voIDOMEventReceiver> receiver =
      VO_Query<voIDOMEventReceiver>(VO_QueryReferent<voIDOMDocument>(mDOMDocument));
  for (size_t i = 0; i < 4; ++i) {
    if (receiver && *slots[i])
      receiver->RemoveEventListenerByIID(slots[i]->get(), kListenerKinds[i].iid());
    *slots[i] = nullptr;
  }
}

// Takes the terminal down in an order where each step still finds what it needs, and does nothing
// on a second call. Afterwards Init is accepted again.
voresult kexVornixTerminal::Finalize() {
  if (!mInitialized) return VO_OK;
  // Cleared first, so that a call back into Finalize during the teardown below returns at once.
  mInitialized = false;
  if (mSession) {
    mSession->Finalize();
    mSession.reset();
  }
  // Has to run before mDOMDocument is cleared, because it finds the event receiver through that
  // reference.
  UnregisterListeners();
  mDOMDocument = nullptr;
  if (mZureVizu) {
    mZureVizu->CloseAux();
    mZureVizu = nullptr;
  }
  // Detaches from the doc shell only if this terminal is still its observer; one that somebody
  // else has installed since Init is left alone.
  if (voCOMPtr<voIDocShell> docShell = VO_QueryReferent<voIDocShell>(mDocShell)) {
    voCOMPtr<voIDocumentLoaderObserver> observer;
    docShell->GetDocLoaderObserver(observer.OutParam());
    if (VO_SameObject(observer.get(), static_cast<voIDocumentLoaderObserver*>(this)))
      docShell->SetDocLoaderObserver(nullptr);
  }
  mDocShell = nullptr;
  mPresShell = nullptr;
  mShell = nullptr;
  mCookie.clear();
  return VO_OK;
}

// Hands ReadAll's result to the caller unchanged, KEX_TERMINAL_ENDED included, so callers must not
// take every failure code for a fault.
voresult kexVornixTerminal::Poll() {
  if (!mZureVizu || !mSession) return VO_ERROR_NOT_INITIALIZED;
  bool processed = false;
  voresult rv = mSession->ReadAll(mZureVizu.get(), &processed);
  // The shell's end is seen as a read of an ended terminal; the session
  // closes itself then, and nothing went wrong.
  if (VO_FAILED(rv) && rv != KEX_TERMINAL_ENDED)
    tlog_warning("kexVornixTerminal::Poll: Warning - Error return 0x%x from ReadAll\n", rv);
  return rv;
}

voresult kexVornixTerminal::Observe(voISupports*, const char*, const PRUnichar*) {
  return Poll();
}

voresult kexVornixTerminal::Resize() {
  if (!mSession) return VO_ERROR_FAILURE;
  bool screen = false;
  // The flag starts as false, so if the query sets nothing the terminal is treated as being in
  // line mode and resized now.
  mSession->GetScreenMode(&screen);
  if (screen) {
    // A full-screen program's grid is not resized under it; the next line
    // sent outside screen mode catches up.
    mNeedsResizing = true;
    return VO_OK;
  }
  voresult rv = mSession->Resize(mZureVizu.get());
  // The window may change after the shell has ended (the page changes as
  // the session closes); there is nothing left to resize then.
  return rv == KEX_TERMINAL_ENDED ? VO_OK : rv;
}

// Supplies the terminal's own cookie, for callers that hold the terminal object but not the
// cookie.
voresult kexVornixTerminal::SendTextAux(const voString& text) {
  return SendText(text, mCookie.c_str());
}

// Shared by SendText and Paste. Callers must have checked mSession and mZureVizu, which are used
// here without a test.
bool kexVornixTerminal::TakenBeforeSending(const voString& text) {
  bool consumed = false, checkSize = false;
  mSession->Preprocess(text, &consumed, &checkSize);
  // Asked after Preprocess, so the answer reflects anything it changed. Example: a Resize during a
  // full-screen program only sets mNeedsResizing; the first text sent once that program has left
  // screen mode resizes the grid, even if checkSize is false.
  bool screen = false;
  mSession->GetScreenMode(&screen);
  if (!screen && (checkSize || mNeedsResizing)) {
    // Happens even when the text was consumed, and the pending flag is dropped whatever Resize
    // returns, so a failed attempt is not repeated on the next send.
    mSession->Resize(mZureVizu.get());
    mNeedsResizing = false;
  }
  return consumed;
}

// VO_OK does not prove that the shell got the text: it is also returned when Preprocess consumed
// it and nothing was written.
voresult kexVornixTerminal::SendText(const voString& text, const PRUnichar* cookie) {
  if (!mZureVizu || !mSession) return VO_ERROR_FAILURE;
  if (TakenBeforeSending(text)) return VO_OK;
  // A failed write is not treated as one lost line; the whole session is told to abort.
  if (VO_FAILED(mZureVizu->Write(text.c_str(), cookie))) {
    mSession->Abort(mZureVizu.get(), u"SendText");
    return VO_ERROR_FAILURE;
  }
  return VO_OK;
}

// Fetches the clipboard as HTML or Unicode text, reduces it to plain text and sends it in one
// piece. An empty clipboard, another kind of data or a terminal that is not running counts as
// nothing to paste and returns VO_OK.
voresult kexVornixTerminal::Paste() {
  voresult rv;
  voCOMPtr<voIClipboard> clipboard = VO_GetService<voIClipboard>(VO_CLIPBOARD_CONTRACTID, &rv);
  if (!clipboard) return rv;
  voCOMPtr<voITransferable> transferable;
  if (VO_FAILED(rv = VO_NewTransferable(transferable.OutParam()))) return rv;
  transferable->AddDataFlavor(VO_FLAVOR_HTML);
  transferable->AddDataFlavor(VO_FLAVOR_UNICODE);
  if (VO_FAILED(rv = clipboard->GetData(transferable.get(), voIClipboard::kGlobalClipboard)))
    return rv;
  voHostBuffer<char> flavor;
  voCOMPtr<voISupports> data;
  uint32_t length = 0;
  if (VO_FAILED(transferable->GetFirstTransferData(flavor.OutParam(), data.OutParam(), &length)))
    return VO_OK;
  voCOMPtr<voISupportsWString> wide = VO_Query<voISupportsWString>(data);
  if (!wide || length == 0 || !flavor) return VO_OK;
  voString text;
  wide->GetData(text);
  // The length is in bytes and a PRUnichar takes two, so a length of 10 allows 5 characters, and
  // 11 also allows 5. Anything the string holds beyond that is cut off.
  if (text.size() > length / 2) text.resize(length / 2);
  voCString kind(flavor.get());
  // Markup on the clipboard is pasted as the text it shows: typed keys
  // never carry tags.
  if (kind == VO_FLAVOR_HTML)
    text = kexPlainTextOfHTML(text);
  else if (kind != VO_FLAVOR_UNICODE)
    return VO_OK;
  // The session and ZureVizu test must stay ahead of TakenBeforeSending, which relies on both.
  if (text.IsEmpty() || !mSession || !mZureVizu) return VO_OK;
  if (TakenBeforeSending(text)) return VO_OK;
  // The terminal takes a paste of any length whole, so that a program that
  // asked for bracketed paste gets one pair of markers around all of it.
  bool bracketed = false;
  // Unlike a failed write in SendText, a failure here leaves the session running, and NotePaste is
  // skipped because nothing was sent.
  if (VO_FAILED(rv = mZureVizu->PasteAux(text, &bracketed))) {
    tlog_warning("kexVornixTerminal::Paste: Warning - the paste was not sent\n");
    return rv;
  }
  // Bracketed, the paste stays one line until Enter, whatever breaks it
  // holds: it counts as one line and a break, like a line pasted with its
  // Enter, so that the entered line cannot start a meta command.
  mSession->NotePaste(bracketed ? voString(u"\n") : text);
  return VO_OK;
}

// A mismatch is reported twice, as false in *matches and as a failure code, so a caller may test
// either. An empty mCookie, as before activation or after Finalize, matches nothing.
voresult kexVornixTerminal::MatchesCookie(const PRUnichar* cookie, bool* matches) {
  if (!matches) return VO_ERROR_NULL_POINTER;
  *matches = cookie && !mCookie.IsEmpty() && kexSessionCookie::Matches(mCookie, cookie);
  if (!*matches) {
    tlog_message("kexVornixTerminal::MatchesCookie: Error - Cookie mismatch\n");
    return VO_ERROR_FAILURE;
  }
  return VO_OK;
}

// The suspend state lives in the key listener, not here, so both this getter and the setter fail
// until that listener is registered and again after Finalize.
voresult kexVornixTerminal::GetKeyIgnore(bool* ignore) {
  voCOMPtr<kexIVornixSuspend> suspend = VO_Query<kexIVornixSuspend>(mKeyListener);
  if (!suspend) return VO_ERROR_FAILURE;
  return suspend->GetSuspend(ignore);
}

voresult kexVornixTerminal::SetKeyIgnore(bool ignore) {
  voCOMPtr<kexIVornixSuspend> suspend = VO_Query<kexIVornixSuspend>(mKeyListener);
  if (!suspend) return VO_ERROR_FAILURE;
  return suspend->SetSuspend(ignore);
}

// This and the forwarders below fail whenever there is no session, that is before activation and
// after Finalize. In that case the out parameter is not touched.
voresult kexVornixTerminal::GetCurrentEntryNumber(PRInt32* number) {
  return mSession ? mSession->GetCurrentEntryNumber(number) : VO_ERROR_FAILURE;
}
voresult kexVornixTerminal::GetHistory(PRInt32* history) {
  return mSession ? mSession->GetHistory(history) : VO_ERROR_FAILURE;
}
voresult kexVornixTerminal::SetHistory(PRInt32 history) {
  return mSession ? mSession->SetHistory(history) : VO_ERROR_FAILURE;
}
voresult kexVornixTerminal::GetPrompt(PRUnichar** prompt) {
  return mSession ? mSession->GetPrompt(prompt) : VO_ERROR_FAILURE;
}
voresult kexVornixTerminal::SetPrompt(const PRUnichar* prompt) {
  return mSession ? mSession->SetPrompt(prompt) : VO_ERROR_FAILURE;
}
voresult kexVornixTerminal::GetScreenMode(bool* screenMode) {
  return mSession ? mSession->GetScreenMode(screenMode) : VO_ERROR_FAILURE;
}

// Turns a stored weak reference into a strong one that the caller must release.
// VO_ERROR_NOT_INITIALIZED means the reference was never set or has been cleared; VO_ERROR_FAILURE
// means it was set but its object is gone or lacks the interface. A null method name suppresses
// the log message.
voresult kexVornixTerminal::GetReferent(const voCOMPtr<voIWeakReference>& ref, const voIID& iid,
                                        void** result, const char* method) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (!ref) return VO_ERROR_NOT_INITIALIZED;
  if (VO_FAILED(ref->QueryReferent(iid, result)) || !*result) {
    *result = nullptr;
    if (method)
      tlog_message("kexVornixTerminal::%s: Error - Invalid weak reference\n", method);
    return VO_ERROR_FAILURE;
  }
  return VO_OK;
}

// A null result pointer passes through the cast unchanged and is caught in GetReferent, so these
// getters need no check of their own.
voresult kexVornixTerminal::GetDocShell(voIDocShell** result) {
  return GetReferent(mDocShell, voIDocShell::GetIID(), reinterpret_cast<void**>(result),
                     "GetDocShell");
}
voresult kexVornixTerminal::GetPresShell(voIPresShell** result) {
  return GetReferent(mPresShell, voIPresShell::GetIID(), reinterpret_cast<void**>(result),
                     "GetPresShell");
}
voresult kexVornixTerminal::GetDOMDocument(voIDOMDocument** result) {
  return GetReferent(mDOMDocument, voIDOMDocument::GetIID(), reinterpret_cast<void**>(result),
                     "GetDOMDocument");
}
// Same lookup as GetDOMDocument, but a dead reference is not logged.
voresult kexVornixTerminal::GetDocument(voIDOMDocument** result) {
  return GetReferent(mDOMDocument, voIDOMDocument::GetIID(), reinterpret_cast<void**>(result),
                     nullptr);
}

// The controller is another interface of the pres shell itself, so no separate reference to it is
// kept.
voresult kexVornixTerminal::GetSelectionController(voISelectionController** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  voCOMPtr<voIPresShell> presShell;
  voresult rv = GetPresShell(presShell.OutParam());
  if (VO_FAILED(rv)) return rv;
  return presShell->QueryInterface(voISelectionController::GetIID(),
                                   reinterpret_cast<void**>(result));
}

// Enables the caret through the selection controller first and then sets up the caret object. With
// no controller the call fails; with no caret object it logs a warning and still returns VO_OK.
voresult kexVornixTerminal::ShowCaret() {
  voCOMPtr<voIPresShell> presShell = VO_QueryReferent<voIPresShell>(mPresShell);
  if (!presShell) return VO_ERROR_FAILURE;
  voCOMPtr<voISelectionController> controller = VO_Query<voISelectionController>(presShell);
  if (!controller) {
    tlog_warning("kexVornixTerminal::ShowCaret: Warning - Failed to get SelectionController\n");
    return VO_ERROR_FAILURE;
  }
  voCOMPtr<voICaret> caret;
  presShell->GetCaret(caret.OutParam());
  // The platform's caret width is optional: without the service or the metric, the caret keeps the
  // width it has.
  if (voCOMPtr<voILookAndFeel> look =
          VO_GetService<voILookAndFeel>(VO_LOOKANDFEEL_CONTRACTID)) {
    int32_t width = 0;
    if (VO_SUCCEEDED(look->GetMetric(voILookAndFeel::eMetric_CaretWidth, &width)) && caret)
      caret->SetCaretWidth(width);
  }
  controller->SetCaretEnabled(true);
  controller->SetCaretReadOnly(false);
  if (!caret) {
    tlog_warning("kexVornixTerminal::ShowCaret: Warning - Failed to get caret\n");
    return VO_OK;
  }
  caret->SetCaretVisible(true);
  caret->SetCaretReadOnly(false);
  // Ties the caret to the normal selection, so that it is drawn where that selection is.
  voCOMPtr<voISelection> selection;
  controller->GetSelection(voISelectionController::SELECTION_NORMAL, selection.OutParam());
  caret->SetCaretDOMSelection(selection.get());
  return VO_OK;
}

// Works out how many text rows and columns fit the visible area, using the default fixed font. All
// four results are written together near the end, so an early failure leaves them as they were.
voresult kexVornixTerminal::ScreenSize(PRInt32* rows, PRInt32* cols, PRInt32* xPixels,
                                       PRInt32* yPixels) {
  if (!rows || !cols || !xPixels || !yPixels) return VO_ERROR_NULL_POINTER;
  voCOMPtr<voIPresShell> presShell = VO_QueryReferent<voIPresShell>(mPresShell);
  if (!presShell) return VO_ERROR_FAILURE;
  voCOMPtr<voIPresContext> presContext;
  voresult rv = presShell->GetPresContext(presContext.OutParam());
  if (VO_FAILED(rv)) return rv;
  if (!presContext) return VO_ERROR_FAILURE;

  voFont font;
  font.name = "dummyfont";
  font.size = 16;
  if (VO_FAILED(rv = presContext->GetDefaultFixedFont(font))) return rv;
  voCOMPtr<voIFontMetrics> metrics;
  if (VO_FAILED(rv = presContext->GetMetricsFor(font, metrics.OutParam()))) return rv;
  if (!metrics) return VO_ERROR_FAILURE;
  voscoord height = 0, width = 0;
  metrics->GetHeight(&height);
  metrics->GetAveCharWidth(&width);
  voRect area;
  if (VO_FAILED(rv = presContext->GetVisibleArea(area))) return rv;
  // Font and area sizes come in layout units; this factor converts both to pixels before they are
  // divided.
  float f = 0;
  if (VO_FAILED(rv = presContext->GetUnitsToPixels(&f))) return rv;

  *xPixels = static_cast<PRInt32>(area.width * f);
  *yPixels = static_cast<PRInt32>(area.height * f);
  // Each row counts as the font height plus 2 pixels. Example: a 14 pixel font gives 16 per row,
  // so an area 496 high holds (496 - 16) / 16 = 30 rows; with characters 8 wide, an area 820 wide
  // holds (820 - 20) / 8 = 100 columns.
  float lineHeight = height * f + 2.0f;
  float charWidth = width * f;
  *rows = lineHeight > 0 ? static_cast<PRInt32>((*yPixels - 16) / lineHeight) : 1;
  *cols = charWidth > 0 ? static_cast<PRInt32>((*xPixels - 20) / charWidth) : 1;
  // A very small window would otherwise give zero or a negative count: 10 pixels high gives (10 -
  // 16) / 16, which truncates to 0 and is raised to 1.
  if (*rows < 1) *rows = 1;
  if (*cols < 1) *cols = 1;
  VRNX_TRACE(":kexVornixTerminal::ScreenSize:", 10,
             ("rows=%d, cols=%d, xPixels=%d, yPixels=%d\n", *rows, *cols, *xPixels, *yPixels));
  return VO_OK;
}
