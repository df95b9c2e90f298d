/*
 * Passes calls from page script on to one terminal, which it creates in Init and gives up in
 * Finalize. Calls such as Poll and Resize go straight through, while those that change settings or
 * close the terminal must first get their cookie past Admits. Without a terminal the forwarding
 * calls fail, but Close succeeds. Close and the destructor both end in Finalize, after which Init
 * may run again.
 */
#include "kexVornixShell.h"

#include <new>

#include "host/voHost.h"
#include "host/voIAppShellService.h"
#include "host/voIDOMWindow.h"
#include "host/voIDocShell.h"
#include "host/voScriptInterface.h"
#include "kexVornixLog.h"
#include "vornix/kexVornixUtils.h"

voresult VO_NewVornixShell(kexIVornixShell** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  kexVornixShell* made = new (std::nothrow) kexVornixShell();
  if (!made) return VO_ERROR_OUT_OF_MEMORY;
  // This reference belongs to the caller, who must release it.
  made->AddRef();
  *result = made;
  return VO_OK;
}

// Ends a terminal that was not closed; after an earlier Close this does nothing, as mInitialized
// is false.
kexVornixShell::~kexVornixShell() {
  Finalize();
}

voresult kexVornixShell::Init(voIDOMWindowInternal* window, const PRUnichar* url,
                              const PRUnichar* args) {
  if (mInitialized) return VO_ERROR_ALREADY_INITIALIZED;
  if (!window) return VO_ERROR_NULL_POINTER;
  // Set before the steps that can fail, so a further Init is refused even after a failed one,
  // until Finalize resets the flag.
  mInitialized = true;
  mContentWindow = window;
  voCOMPtr<voIDocShell> docShell;
  if (VO_FAILED(kexVornixUtils::ConvertDOMWindowToDocShell(window, docShell.OutParam())) ||
      !docShell)
    return VO_ERROR_FAILURE;
  mContentAreaDocShell = docShell.get();
  voCOMPtr<kexIVornixTerminal> terminal;
  voresult rv = VO_NewVornixTerminal(terminal.OutParam());
  if (VO_FAILED(rv)) return rv;
  if (!terminal) return VO_ERROR_OUT_OF_MEMORY;
  // mTerminal is still null here, so a call back into the shell during this step finds no
  // terminal. One that fails to start is finalized below, because the shell's own Finalize would
  // not see it.
  rv = terminal->Init(docShell.get(), this, url, args);
  if (VO_SUCCEEDED(rv)) {
    mTerminal = terminal;
  } else {
    terminal->Finalize();
  }
  return rv;
}

voresult kexVornixShell::Close(const PRUnichar* cookie) {
  if (!mInitialized || !mTerminal) return VO_OK;
  voresult failure = VO_OK;
  if (!Admits(cookie, &failure)) return failure;
  return Finalize();
}

voresult kexVornixShell::Finalize() {
  if (!mInitialized) return VO_OK;
  // Cleared before the terminal is finalized, so a call that comes back here meanwhile returns at
  // once.
  mInitialized = false;
  if (mTerminal) {
    mTerminal->Finalize();
    mTerminal = nullptr;
  }
  mContentAreaDocShell = nullptr;
  mContentWindow = nullptr;
  VRNX_TRACE(":kexVornixShell::Finalize:", 10, ("END\n"));
  return VO_OK;
}

voresult kexVornixShell::Poll() {
  return mTerminal ? mTerminal->Poll() : VO_ERROR_NOT_INITIALIZED;
}

voresult kexVornixShell::Resize() {
  return mTerminal ? mTerminal->Resize() : VO_ERROR_NOT_INITIALIZED;
}

voresult kexVornixShell::GetCurrentEntryNumber(PRInt32* number) {
  return mTerminal ? mTerminal->GetCurrentEntryNumber(number) : VO_ERROR_NOT_INITIALIZED;
}

// No terminal gives "not initialized"; a wrong cookie or a failed comparison gives a plain
// failure. On success *failure is left untouched.
bool kexVornixShell::Admits(const PRUnichar* cookie, voresult* failure) {
  if (!mTerminal) {
    *failure = VO_ERROR_NOT_INITIALIZED;
    return false;
  }
  bool matches = false;
  if (VO_FAILED(mTerminal->MatchesCookie(cookie, &matches)) || !matches) {
    *failure = VO_ERROR_FAILURE;
    return false;
  }
  return true;
}

voresult kexVornixShell::SetHistory(PRInt32 history, const PRUnichar* cookie) {
  voresult failure = VO_OK;
  return Admits(cookie, &failure) ? mTerminal->SetHistory(history) : failure;
}

voresult kexVornixShell::SetPrompt(const PRUnichar* prompt, const PRUnichar* cookie) {
  voresult failure = VO_OK;
  return Admits(cookie, &failure) ? mTerminal->SetPrompt(prompt) : failure;
}

voresult kexVornixShell::IgnoreKeyPress(bool ignore, const PRUnichar* cookie) {
  voresult failure = VO_OK;
  return Admits(cookie, &failure) ? mTerminal->SetKeyIgnore(ignore) : failure;
}

voresult kexVornixShell::SendText(const PRUnichar* text, const PRUnichar* cookie) {
  // The cookie travels to the terminal with the text instead of through Admits, and the trace
  // records only the length.
  if (!mTerminal) return VO_ERROR_FAILURE;
  voString sent = voString::FromRaw(text);
  VRNX_TRACE(":kexVornixShell::SendText:", 20, ("length=%d\n", (int)sent.size()));
  return mTerminal->SendText(sent, cookie);
}

voresult kexVornixShell::Exit() {
  if (voCOMPtr<voIAppShellService> app =
          VO_GetService<voIAppShellService>(VO_APPSHELLSERVICE_CONTRACTID))
    app->Quit();
  return VO_OK;
}

namespace {

// Finalize is not listed, so script ends the terminal through Close and its cookie check.
const voScriptMember kVornixShellMembers[] = {
    VO_SCRIPT_METHOD(kexIVornixShell, GetCurrentEntryNumber),
    VO_SCRIPT_METHOD(kexIVornixShell, Init),
    VO_SCRIPT_METHOD(kexIVornixShell, Close),
    VO_SCRIPT_METHOD(kexIVornixShell, Poll),
    VO_SCRIPT_METHOD(kexIVornixShell, Resize),
    VO_SCRIPT_METHOD(kexIVornixShell, SendText),
    VO_SCRIPT_METHOD(kexIVornixShell, SetHistory),
    VO_SCRIPT_METHOD(kexIVornixShell, SetPrompt),
    VO_SCRIPT_METHOD(kexIVornixShell, IgnoreKeyPress),
    VO_SCRIPT_METHOD(kexIVornixShell, Exit),
};

}  // namespace

void VO_RegisterVornixShellScripting() {
  VO_RegisterScriptInterface({"kexIVornixShell", kexIVornixShell::GetIID(), kVornixShellMembers});
}
