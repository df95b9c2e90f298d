// vornix: the user's shell in the terminal page, shown in a browser.
//
// Standard output carries one line, the address to open (it holds the
// run's access token); everything else goes to standard error.
#include <fcntl.h>
#include <glib-unix.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "appWindow.h"
#include "host/voDisplayBridge.h"
#include "host/voMainLoop.h"
#include "shellLifecycle.h"
#include "terminalPage.h"
#include "vornixOptions.h"

namespace {

int Fail(const std::string& message, int status = 1) {
  fprintf(stderr, "vornix: %s\n", message.c_str());
  return status;
}

bool HaveDisplay() {
  const char* x = getenv("DISPLAY");
  const char* wayland = getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

// Keeps the real standard output for the address line and points file
// descriptor 1 at /dev/null: the component prints its registration and
// trace notes there, which would land beside the address (or, on standard
// error, around the one line an error gets).
int ReserveStandardOutput() {
  fflush(stdout);
  // Close-on-exec: the shell and the browser must not hold it open.
  int reserved = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) {
    dup2(null, STDOUT_FILENO);
    close(null);
  }
  return reserved;
}

bool PrintAddress(int fd, const std::string& url) {
  std::string line = "vornix: open " + url + "\n";
  bool written = fd >= 0 && write(fd, line.data(), line.size()) == static_cast<ssize_t>(line.size());
  if (fd >= 0) close(fd);
  return written;
}

struct Run {
  int status = 0;
  bool clientSeen = false;  // a browser has shown the terminal
  ShellLifecycle* lifecycle = nullptr;
};

gboolean OnSignal(gpointer data) {
  auto* run = static_cast<Run*>(data);
  run->lifecycle->HangUp();
  VO_QuitMainLoop();
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  VornixOptions options;
  std::string error;
  if (!ParseVornixOptions(argc, argv, &options, &error))
    return Fail(error + " (see vornix --help)", kUsageStatus);
  if (options.help) {
    fputs(VornixUsage(), stdout);
    return 0;
  }
  const int addressFd = ReserveStandardOutput();
  if (!ShellLifecycle::CanStartShell(&error)) return Fail(error);
  const bool openWindow = options.openBrowser && HaveDisplay();
  if (openWindow && access(AppWindow::BrowserPath().c_str(), X_OK) != 0)
    return Fail("cannot start the browser " + AppWindow::BrowserPath() +
                "; install chromium, or use --no-browser and open the address in a browser");

  TerminalPage page;
  if (!page.Prepare(&error)) return Fail(error);
  voDisplayBridgeOptions bridgeOptions;
  bridgeOptions.address = options.listen;
  bridgeOptions.port = options.port;
  bridgeOptions.allowNonLoopback = options.allowRemote;
  bridgeOptions.title = "Vornix";
  std::unique_ptr<voDisplayBridge> bridge =
      voDisplayBridge::Start(page.DocShell(), bridgeOptions, &error);
  if (!bridge) return Fail("cannot serve the terminal on " + options.listen + ": " + error);
  bridge->SetPasteHandler([&page](const std::string& text) { page.Paste(text); });

  Run run;
  bridge->SetClientHandler([&run](bool connected) { run.clientSeen |= connected; });
  ShellLifecycle lifecycle(&page);
  run.lifecycle = &lifecycle;
  // Before the shell starts and the address is out: whoever has it may end
  // vornix at once, and the shell must still be hung up then. The signals
  // are handled once the main loop runs.
  guint signals[] = {g_unix_signal_add(SIGINT, OnSignal, &run),
                     g_unix_signal_add(SIGTERM, OnSignal, &run),
                     g_unix_signal_add(SIGHUP, OnSignal, &run)};
  if (!page.Load(&error)) return Fail(error);
  lifecycle.Watch([&run](int status, const std::string& message) {
    if (status != 0) fprintf(stderr, "vornix: %s\n", message.c_str());
    run.status = status;
    VO_QuitMainLoop();
  });

  const std::string url = bridge->Url();
  if (!PrintAddress(addressFd, url)) {
    lifecycle.HangUp();
    return Fail("cannot print the address on standard output");
  }

  AppWindow window;
  if (openWindow) {
    // Closing the window hangs up the shell, as closing a terminal does.
    if (!window.Open(url, [&lifecycle, &run, &window](int status) {
          // A browser that ends before it ever showed the terminal failed
          // to start; the user is told so (with what it said) instead of
          // vornix just ending.
          if (!run.clientSeen) {
            fprintf(stderr, "vornix: the browser ended (wait status %d) before it showed the "
                    "terminal; use --no-browser and open the address in a browser\n%s", status,
                    window.LastOutput().c_str());
            run.status = 1;
          }
          lifecycle.HangUp();
          VO_QuitMainLoop();
        }, &error)) {
      lifecycle.HangUp();
      return Fail(error);
    }
  } else if (options.openBrowser) {
    fprintf(stderr, "vornix: no display; open the address above in a browser on this machine\n");
  }

  VO_RunDocument(page.DocShell());
  for (guint source : signals) g_source_remove(source);

  window.Close();
  lifecycle.HangUp();
  bridge.reset();
  page.Shutdown();
  return run.status;
}
