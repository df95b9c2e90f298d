// The terminal's own browser window: the system's Chromium in app mode
// (no tabs, no address bar) with a profile of its own that lives only as
// long as the window.
#ifndef VORNIX_APP_APPWINDOW_H
#define VORNIX_APP_APPWINDOW_H

#include <glib.h>

#include <functional>
#include <string>

class AppWindow {
 public:
  // The browser vornix opens; ORVA_CHROMIUM overrides it (as for the
  // browser tests).
  static std::string BrowserPath();

  AppWindow() = default;
  AppWindow(const AppWindow&) = delete;
  AppWindow& operator=(const AppWindow&) = delete;
  // Closes the window if it is still open and removes the profile.
  ~AppWindow();

  // Opens `url` in a new app window. `onExit` runs on the main loop when the
  // browser process ends (the user closed the window), with its wait
  // status. False with *error set when the browser cannot be started.
  bool Open(const std::string& url, std::function<void(int status)> onExit, std::string* error);
  bool Running() const { return pid_ > 0; }
  // The last lines the browser printed, kept when it ended (they say why a
  // browser that failed to start did).
  const std::string& LastOutput() const { return lastOutput_; }
  // Ends the browser (SIGTERM, then SIGKILL if it lingers) and waits for it.
  void Close();

 private:
  static void OnChildExit(GPid pid, gint status, gpointer self);
  void RemoveProfile();

  GPid pid_ = 0;
  guint watch_ = 0;
  std::string profileDir_;
  std::string logPath_;
  std::string lastOutput_;
  std::function<void(int status)> onExit_;
};

#endif
