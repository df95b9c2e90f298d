// The terminal controller: one terminal document, one shell. It activates
// once its document has loaded, then owns the session, the ZureVizu and the
// four listeners, reads when the ZureVizu says output waits and sends typed,
// pasted and scripted text to the shell.
#ifndef VORNIX_KEXVORNIXTERMINAL_H
#define VORNIX_KEXVORNIXTERMINAL_H

#include <memory>

#include "host/voIDOMEventListener.h"
#include "host/voIDocumentLoaderObserver.h"
#include "host/voIObserver.h"
#include "host/voIWeakReference.h"
#include "host/voSupportsImpl.h"
#include "vornix/kexIVornixTerminal.h"
#include "vornix/kexIZureVizu.h"

class kexVornixSession;
class voIDOMEventReceiver;

class kexVornixTerminal final
    : public voSupportsImpl<kexVornixTerminal, kexIVornixTerminal, voIDocumentLoaderObserver,
                            voIObserver, voISupportsWeakReference> {
 public:
  kexVornixTerminal();
  ~kexVornixTerminal() override;

  voresult Init(voIDocShell* docShell, kexIVornixShell* shell, const PRUnichar* url,
                const PRUnichar* args) override;
  voresult Finalize() override;
  voresult Poll() override;
  voresult GetCurrentEntryNumber(PRInt32* number) override;
  voresult GetHistory(PRInt32* history) override;
  voresult SetHistory(PRInt32 history) override;
  voresult GetPrompt(PRUnichar** prompt) override;
  voresult SetPrompt(const PRUnichar* prompt) override;
  voresult GetKeyIgnore(bool* ignore) override;
  voresult SetKeyIgnore(bool ignore) override;
  voresult SendTextAux(const voString& text) override;
  voresult SendText(const voString& text, const PRUnichar* cookie) override;
  voresult Paste() override;
  voresult GetDocument(voIDOMDocument** result) override;
  voresult GetDocShell(voIDocShell** result) override;
  voresult GetPresShell(voIPresShell** result) override;
  voresult GetDOMDocument(voIDOMDocument** result) override;
  voresult GetSelectionController(voISelectionController** result) override;
  voresult GetScreenMode(bool* screenMode) override;
  voresult MatchesCookie(const PRUnichar* cookie, bool* matches) override;
  voresult Resize() override;
  voresult ShowCaret() override;
  voresult ScreenSize(PRInt32* rows, PRInt32* cols, PRInt32* xPixels, PRInt32* yPixels) override;

  // The ZureVizu's readiness call.
  voresult Observe(voISupports* subject, const char* topic, const PRUnichar* data) override;

  voresult OnStartDocumentLoad(voISupports*, voIURI*, const char*) override { return VO_OK; }
  voresult OnEndDocumentLoad(voISupports*, voIChannel*, voresult) override { return VO_OK; }
  voresult OnStartURLLoad(voISupports*, voIChannel*) override { return VO_OK; }
  voresult OnProgressURLLoad(voISupports*, voIChannel*, uint32_t, uint32_t) override {
    return VO_OK;
  }
  voresult OnStatusURLLoad(voISupports*, voIChannel*, const voString&) override { return VO_OK; }
  voresult OnEndURLLoad(voISupports* loader, voIChannel* channel, voresult status) override;

  voresult Activate();

 private:
  voresult GetReferent(const voCOMPtr<voIWeakReference>& ref, const voIID& iid, void** result,
                       const char* method);
  voresult RegisterListeners(voIDOMEventReceiver* receiver);
  void UnregisterListeners();
  // What text for the shell goes through first: tree mode may take it
  // (true), and before a line break a changed window size reaches the
  // terminal.
  bool TakenBeforeSending(const voString& text);

  bool mInitialized;
  voString mCookie;
  voString mCommand;
  voString mPromptPattern;
  voString mInitInput;
  kexIVornixShell* mShell;  // the creating shell object; not counted
  voCOMPtr<voIWeakReference> mDocShell;
  voCOMPtr<voIWeakReference> mPresShell;
  voCOMPtr<voIWeakReference> mDOMDocument;
  std::unique_ptr<kexVornixSession> mSession;
  voCOMPtr<kexIZureVizuAux> mZureVizu;
  bool mNeedsResizing;
  voCOMPtr<voIDOMEventListener> mKeyListener;
  voCOMPtr<voIDOMEventListener> mTextListener;
  voCOMPtr<voIDOMEventListener> mMouseListener;
  voCOMPtr<voIDOMEventListener> mDragListener;
};

#endif
