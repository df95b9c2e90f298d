// The life of the shell behind the terminal's page: noticing that it has
// ended, and hanging it up when the terminal's window goes away.
#ifndef VORNIX_APP_SHELLLIFECYCLE_H
#define VORNIX_APP_SHELLLIFECYCLE_H

#include <glib.h>

#include <functional>
#include <string>

class TerminalPage;

class ShellLifecycle {
 public:
  // Whether the shell the terminal will start ($SHELL, else /bin/sh) can be
  // run; *error says why not.
  static bool CanStartShell(std::string* error);

  // How the session ended: the shell exited (status 0), or the terminal
  // closed the session on an error (status 1, `message` says which).
  using EndHandler = std::function<void(int status, const std::string& message)>;

  explicit ShellLifecycle(TerminalPage* page) : page_(page) {}
  ShellLifecycle(const ShellLifecycle&) = delete;
  ShellLifecycle& operator=(const ShellLifecycle&) = delete;
  ~ShellLifecycle();

  // Calls `onEnd` once, from the main loop, when the session has ended.
  void Watch(EndHandler onEnd);
  // Closes the terminal, which sends the shell and its jobs SIGHUP, as
  // closing a terminal window does, and waits for the shell to go; then
  // lets go of the terminal. Once is enough; later calls do nothing.
  void HangUp();

 private:
  static gboolean Check(gpointer self);
  // The message the terminal shows when its session is closed, or "".
  std::string ClosingMessage();

  TerminalPage* page_;
  guint source_ = 0;
  bool hungUp_ = false;
  EndHandler onEnd_;
};

#endif
