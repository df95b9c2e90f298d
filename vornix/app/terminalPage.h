// The terminal's page in a host document shell, as the component's tests
// run it: the host started, the component module registered, the "vornix"
// chrome package and the security preferences the terminal checks, then
// chrome://vornix/content/vornix.html loaded, whose script starts the shell.
#ifndef VORNIX_APP_TERMINALPAGE_H
#define VORNIX_APP_TERMINALPAGE_H

#include <string>

#include "host/voCOMPtr.h"
#include "host/voIDocShell.h"

class TerminalPage {
 public:
  TerminalPage() = default;
  TerminalPage(const TerminalPage&) = delete;
  TerminalPage& operator=(const TerminalPage&) = delete;
  ~TerminalPage();

  // Starts the host and makes the document shell (nothing loaded yet).
  bool Prepare(std::string* error);
  // Loads the terminal's page, which starts the user's shell.
  bool Load(std::string* error);
  voIDocShell* DocShell() const { return docShell_.get(); }

  // Runs `script` in the page (our own fixed code only); its result as text.
  std::string Evaluate(const std::string& script);
  // Types `utf8` into the terminal the way a paste from the clipboard does.
  void Paste(const std::string& utf8);
  // Ends the host; the page and everything it made go with it.
  void Shutdown();

 private:
  bool hostStarted_ = false;
  voCOMPtr<voIDocShell> docShell_;
};

#endif
