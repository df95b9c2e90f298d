#include "appWindow.h"

#include <fcntl.h>
#include <ftw.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace {

// Chromium refuses to run as root with its sandbox on.
bool RunningAsRoot() {
  return geteuid() == 0;
}

// `text` with the characters that are special in HTML written as
// references, for an attribute value.
std::string EscapeAttribute(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '"': out += "&quot;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

int RemoveEntry(const char* path, const struct stat*, int, struct FTW*) {
  remove(path);
  return 0;
}

// Removes `path` and everything below it, children first, never following
// a symbolic link out of it.
void RemoveTree(const std::string& path) {
  if (path.empty()) return;
  nftw(path.c_str(), RemoveEntry, 16, FTW_DEPTH | FTW_PHYS);
}

// In the browser's process, before it starts: a process group of its own
// (its helpers, zygote, renderers and crash handler, share it and write
// into the profile until they end), and its output into a log in the
// profile (only async-signal-safe calls here).
void PrepareBrowserProcess(gpointer logPath) {
  setpgid(0, 0);
  int fd = open(static_cast<const char*>(logPath), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
  if (fd >= 0) {
    dup2(fd, STDOUT_FILENO);
    dup2(fd, STDERR_FILENO);
    close(fd);
  }
}

// The last `count` lines of the file at `path`.
std::string LastLines(const std::string& path, int count) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    lines.push_back(line);
    if (static_cast<int>(lines.size()) > count) lines.erase(lines.begin());
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

// Waits up to `ms` for every process of `group` to end.
bool GroupEnded(pid_t group, int ms) {
  for (int waited = 0;; waited += 50) {
    if (kill(-group, 0) != 0 && errno == ESRCH) return true;
    if (waited >= ms) return false;
    g_usleep(50 * 1000);
  }
}

// Lets the browser's remaining helpers end (asking them, then forcing
// them), so that nothing writes into the profile while it is removed.
void EndBrowserGroup(pid_t group) {
  if (GroupEnded(group, 2000)) return;
  kill(-group, SIGTERM);
  if (GroupEnded(group, 3000)) return;
  kill(-group, SIGKILL);
  GroupEnded(group, 2000);
}

}  // namespace

std::string AppWindow::BrowserPath() {
  const char* configured = getenv("ORVA_CHROMIUM");
  return configured && *configured ? configured : "/usr/bin/chromium";
}

AppWindow::~AppWindow() {
  Close();
}

bool AppWindow::Open(const std::string& url, std::function<void(int status)> onExit,
                     std::string* error) {
  const std::string browser = BrowserPath();
  if (access(browser.c_str(), X_OK) != 0) {
    *error = "cannot start the browser " + browser + " (" + strerror(errno) +
             "); install chromium, or use --no-browser and open the address in a browser";
    return false;
  }
  const char* tmp = getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/vornix-browser-XXXXXX";
  std::vector<char> dir(pattern.begin(), pattern.end());
  dir.push_back('\0');
  if (!mkdtemp(dir.data())) {
    *error = "cannot make a browser profile under " + pattern + " (" + strerror(errno) + ")";
    return false;
  }
  profileDir_ = dir.data();

  // The address holds the access token. A command line is readable by
  // every user of the machine (ps, /proc), so the browser is started on a
  // page in the private profile that forwards to the address instead.
  const std::string start = profileDir_ + "/start.html";
  {
    int fd = open(start.c_str(), O_WRONLY | O_CREAT | O_EXCL, 0600);
    if (fd < 0) {
      *error = "cannot write " + start + " (" + strerror(errno) + ")";
      RemoveProfile();
      return false;
    }
    std::string page = "<!DOCTYPE html><meta http-equiv=\"refresh\" content=\"0;url=" +
                       EscapeAttribute(url) + "\"><title>Opening the terminal</title>\n";
    bool written = write(fd, page.data(), page.size()) == static_cast<ssize_t>(page.size());
    close(fd);
    if (!written) {
      *error = "cannot write " + start;
      RemoveProfile();
      return false;
    }
  }

  std::vector<std::string> args = {
      browser,
      "--user-data-dir=" + profileDir_,
      "--no-first-run",
      "--no-default-browser-check",
      "--disable-default-apps",
      "--disable-sync",
      "--password-store=basic",
      "--app=file://" + start,
  };
  if (RunningAsRoot()) args.insert(args.begin() + 1, "--no-sandbox");
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  GError* spawnError = nullptr;
  // The browser's own chatter (D-Bus, GPU warnings) would fill the user's
  // terminal; it goes to a log that is shown only if the browser fails.
  logPath_ = profileDir_ + "/browser.log";
  if (!g_spawn_async(nullptr, argv.data(), nullptr, G_SPAWN_DO_NOT_REAP_CHILD,
                     &PrepareBrowserProcess, const_cast<char*>(logPath_.c_str()), &pid_,
                     &spawnError)) {
    *error = "cannot start the browser " + browser + ": " + spawnError->message;
    g_error_free(spawnError);
    pid_ = 0;
    RemoveProfile();
    return false;
  }
  onExit_ = std::move(onExit);
  watch_ = g_child_watch_add(pid_, &AppWindow::OnChildExit, this);
  return true;
}

void AppWindow::OnChildExit(GPid pid, gint status, gpointer data) {
  auto* self = static_cast<AppWindow*>(data);
  g_spawn_close_pid(pid);
  self->pid_ = 0;
  self->watch_ = 0;
  EndBrowserGroup(pid);
  self->lastOutput_ = LastLines(self->logPath_, 8);
  self->RemoveProfile();
  if (self->onExit_) {
    auto onExit = std::move(self->onExit_);
    self->onExit_ = nullptr;
    onExit(status);
  }
}

void AppWindow::Close() {
  if (pid_ > 0) {
    if (watch_) g_source_remove(watch_);
    watch_ = 0;
    onExit_ = nullptr;
    kill(pid_, SIGTERM);
    // Chromium saves its state and ends its helpers on SIGTERM; a browser
    // that hangs is killed after a few seconds.
    int status = 0;
    bool ended = false;
    for (int i = 0; i < 50 && !ended; ++i) {
      pid_t r = waitpid(pid_, &status, WNOHANG);
      ended = r == pid_ || (r < 0 && errno == ECHILD);
      if (!ended) g_usleep(100 * 1000);
    }
    if (!ended) {
      kill(pid_, SIGKILL);
      waitpid(pid_, &status, 0);
    }
    g_spawn_close_pid(pid_);
    EndBrowserGroup(pid_);
    pid_ = 0;
  }
  RemoveProfile();
}

void AppWindow::RemoveProfile() {
  RemoveTree(profileDir_);
  profileDir_.clear();
}
