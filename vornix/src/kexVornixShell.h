// The scriptable shell object of the terminal's chrome page.
#ifndef VORNIX_KEXVORNIXSHELL_H
#define VORNIX_KEXVORNIXSHELL_H

#include "host/voSupportsImpl.h"
#include "vornix/kexIVornixShell.h"
#include "vornix/kexIVornixTerminal.h"

class voIDocShell;

class kexVornixShell final : public voSupportsImpl<kexVornixShell, kexIVornixShell> {
 public:
  kexVornixShell() = default;
  ~kexVornixShell() override;

  voresult GetCurrentEntryNumber(PRInt32* number) override;
  voresult Init(voIDOMWindowInternal* window, const PRUnichar* url, const PRUnichar* args) override;
  voresult Close(const PRUnichar* cookie) override;
  voresult Poll() override;
  voresult Resize() override;
  voresult SendText(const PRUnichar* text, const PRUnichar* cookie) override;
  voresult SetHistory(PRInt32 history, const PRUnichar* cookie) override;
  voresult SetPrompt(const PRUnichar* prompt, const PRUnichar* cookie) override;
  voresult IgnoreKeyPress(bool ignore, const PRUnichar* cookie) override;
  voresult Exit() override;

  // Does the work of Close without the cookie check, for the destructor as well. Repeated calls do
  // nothing.
  voresult Finalize();

 private:
  // Whether the terminal exists and `cookie` is its session's.
  bool Admits(const PRUnichar* cookie, voresult* failure);

  // True from early in Init until Finalize, even if Init failed in between, so it does not prove
  // that a terminal exists.
  bool mInitialized = false;
  // Valid only while others keep the objects alive; Finalize clears both pointers.
  voIDOMWindowInternal* mContentWindow = nullptr;  // not counted
  voIDocShell* mContentAreaDocShell = nullptr;     // not counted
  // Set only after the terminal's own Init has succeeded; the forwarding methods test this
  // pointer.
  voCOMPtr<kexIVornixTerminal> mTerminal;
};

#endif
