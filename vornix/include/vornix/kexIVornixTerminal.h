// The terminal controller: ties one terminal document to one shell. The
// scriptable shell object creates it, the session and the listeners call
// back into it.
#ifndef VORNIX_KEXIVORNIXTERMINAL_H
#define VORNIX_KEXIVORNIXTERMINAL_H

#include "host/prtypes.h"
#include "host/voInterface.h"
#include "host/voString.h"

class kexIVornixShell;
class voIDocShell;
class voIDOMDocument;
class voIPresShell;
class voISelectionController;

class kexIVornixTerminal : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{0eb82b20-43a2-11d3-8e76-006008948af5}")

  // Loads `url` into `docShell` and activates when the load ends, or
  // activates at once when `url` is null or empty. `args` is the shell's
  // initial input.
  virtual voresult Init(voIDocShell* docShell, kexIVornixShell* shell, const PRUnichar* url,
                        const PRUnichar* args) = 0;
  virtual voresult Finalize() = 0;
  // Reads whatever the terminal has for the session.
  virtual voresult Poll() = 0;
  virtual voresult GetCurrentEntryNumber(PRInt32* number) = 0;
  virtual voresult GetHistory(PRInt32* history) = 0;
  virtual voresult SetHistory(PRInt32 history) = 0;
  virtual voresult GetPrompt(PRUnichar** prompt) = 0;
  virtual voresult SetPrompt(const PRUnichar* prompt) = 0;
  // The key listener's suspend flag: while set, keys reach no shell.
  virtual voresult GetKeyIgnore(bool* ignore) = 0;
  virtual voresult SetKeyIgnore(bool ignore) = 0;
  // SendText with the session's own cookie.
  virtual voresult SendTextAux(const voString& text) = 0;
  // Sends text as typed; a wrong cookie aborts the session.
  virtual voresult SendText(const voString& text, const PRUnichar* cookie) = 0;
  // Sends the clipboard's text as typed.
  virtual voresult Paste() = 0;
  virtual voresult GetDocument(voIDOMDocument** result) = 0;
  virtual voresult GetDocShell(voIDocShell** result) = 0;
  virtual voresult GetPresShell(voIPresShell** result) = 0;
  virtual voresult GetDOMDocument(voIDOMDocument** result) = 0;
  virtual voresult GetSelectionController(voISelectionController** result) = 0;
  virtual voresult GetScreenMode(bool* screenMode) = 0;
  // Fails (after an error line) unless `cookie` is the session's.
  virtual voresult MatchesCookie(const PRUnichar* cookie, bool* matches) = 0;
  virtual voresult Resize() = 0;
  virtual voresult ShowCaret() = 0;
  // Rows and columns of characters that fit the window, and its size in
  // pixels.
  virtual voresult ScreenSize(PRInt32* rows, PRInt32* cols, PRInt32* xPixels,
                              PRInt32* yPixels) = 0;
};

// A new controller with one reference.
voresult VO_NewVornixTerminal(kexIVornixTerminal** result);

#endif
