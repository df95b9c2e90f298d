/*
 * Starts a program with both output streams on pipes and gathers what it writes into two strings.
 * Nothing reads in the background: the accessors and wait_exit pull in waiting text through drain.
 * Once wait_exit has reaped the child, exited_ keeps it and the destructor from waiting on that
 * pid again.
 */
#include "program-run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace e2e {
namespace {

void read_available(int fd, std::string* into) {
  if (fd < 0) return;
  char buffer[4096];
  ssize_t got;
  while ((got = read(fd, buffer, sizeof buffer)) > 0) into->append(buffer, got);
}

}  // namespace

ProgramRun::ProgramRun(const std::string& path) {
  std::string copy = path;
  std::vector<char*> argv = {&copy[0], nullptr};
  // Real X windows for every widget window, so that the X tree shows where
  // the buttons and handles are.
  gchar** environment = g_environ_setenv(g_get_environ(), "GDK_NATIVE_WINDOWS", "1", TRUE);
  // Settings that keep every capture of a window the same (driver/gtkrc).
  environment = g_environ_setenv(environment, "GTK2_RC_FILES", DRIVER_GTKRC, TRUE);
  GPid pid = 0;
  GError* error = nullptr;
  // Without the do-not-reap flag GLib would collect the child's exit status itself, leaving
  // waitpid nothing to report.
  const bool spawned = g_spawn_async_with_pipes(nullptr, argv.data(), environment, G_SPAWN_DO_NOT_REAP_CHILD, nullptr,
                                nullptr, &pid, nullptr, &out_fd_, &err_fd_, &error);
  g_strfreev(environment);
  if (!spawned) {
    g_error_free(error);
    return;
  }
  pid_ = pid;
  // With O_NONBLOCK, read returns -1 on an empty pipe instead of blocking, which ends the loop in
  // read_available.
  fcntl(out_fd_, F_SETFL, fcntl(out_fd_, F_GETFL) | O_NONBLOCK);
  fcntl(err_fd_, F_SETFL, fcntl(err_fd_, F_GETFL) | O_NONBLOCK);
}

ProgramRun::~ProgramRun() {
  if (pid_ > 0 && !exited_) {
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  if (out_fd_ >= 0) close(out_fd_);
  if (err_fd_ >= 0) close(err_fd_);
}

void ProgramRun::drain() {
  read_available(out_fd_, &out_);
  read_available(err_fd_, &err_);
}

const std::string& ProgramRun::output() {
  drain();
  return out_;
}

const std::string& ProgramRun::errors() {
  drain();
  return err_;
}

bool ProgramRun::wait_exit(int* status, double seconds) {
  if (pid_ <= 0) return false;
  eventually(
      [&] {
        // Emptying the pipes on each poll keeps a child with much output from blocking on a full
        // one and never exiting.
        drain();
        if (exited_) return true;
        int raw = 0;
        if (waitpid(pid_, &raw, WNOHANG) == pid_) {
          exited_ = true;
          status_ = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        }
        return exited_;
      },
      seconds);
  // Picks up text written between the last poll's drain and the exit.
  drain();
  if (status) *status = status_;
  return exited_;
}

}  // namespace e2e
