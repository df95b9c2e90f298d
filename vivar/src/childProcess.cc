#include "childProcess.h"

#include <dirent.h>
#include <errno.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

extern char** environ;

namespace vivar {

namespace {

// The highest descriptor open in this process, so that a child without
// close_range closes exactly what is open instead of walking up to a huge
// open-files limit.
int highest_open_fd() {
  int highest = 2;
  DIR* dir = opendir("/proc/self/fd");
  if (!dir) {
    long limit = sysconf(_SC_OPEN_MAX);
    return limit > 0 && limit < 65536 ? static_cast<int>(limit) - 1 : 65535;
  }
  while (dirent* entry = readdir(dir)) {
    int fd = atoi(entry->d_name);
    if (fd > highest) highest = fd;
  }
  closedir(dir);
  return highest;
}

std::string env_name(const std::string& entry) {
  return entry.substr(0, entry.find('='));
}

void sleep_ms(int ms) {
  timespec ts{0, ms * 1000000L};
  while (nanosleep(&ts, &ts) == -1 && errno == EINTR) {
  }
}

// True once `pid` has been reaped (by us now, or by someone else before).
bool reaped(pid_t pid) {
  int status;
  pid_t r;
  do {
    r = waitpid(pid, &status, WNOHANG);
  } while (r == -1 && errno == EINTR);
  return r == pid || (r == -1 && errno == ECHILD);
}

// Sends `sig` to every process of session `sid` (the child leads its own
// session, so this is the child and everything it started, background jobs
// in other process groups included).
void signal_session(pid_t sid, int sig) {
  DIR* dir = opendir("/proc");
  if (!dir) return;
  while (dirent* entry = readdir(dir)) {
    pid_t pid = static_cast<pid_t>(atoi(entry->d_name));
    if (pid <= 0) continue;
    char path[64], stat[512];
    snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* f = fopen(path, "r");
    if (!f) continue;
    size_t n = fread(stat, 1, sizeof stat - 1, f);
    fclose(f);
    stat[n] = '\0';
    // Fields after the command name (which may hold anything, up to ')'):
    // state, parent, process group, session.
    const char* rest = strrchr(stat, ')');
    int ppid = 0, pgrp = 0, session = 0;
    char state = 0;
    if (rest && sscanf(rest + 1, " %c %d %d %d", &state, &ppid, &pgrp, &session) == 4 &&
        session == sid)
      kill(pid, sig);
  }
  closedir(dir);
}

}  // namespace

void ExecPlan::prepare(char* const argv_in[], const std::string& default_program, bool noexport,
                       char* const extra_env[], const std::string& exec_error_prefix) {
  args.clear();
  if (argv_in && argv_in[0]) {
    for (int i = 0; argv_in[i]; ++i) args.emplace_back(argv_in[i]);
  } else {
    args.push_back(default_program);
  }
  env.clear();
  inherit_env = !noexport && !(extra_env && extra_env[0]);
  if (!noexport) {
    std::vector<std::string> overrides;
    if (extra_env)
      for (int i = 0; extra_env[i]; ++i) overrides.emplace_back(env_name(extra_env[i]));
    for (char** e = environ; e && *e; ++e) {
      std::string entry(*e);
      bool replaced = false;
      for (const std::string& name : overrides) replaced = replaced || env_name(entry) == name;
      if (!replaced) env.push_back(entry);
    }
  }
  if (extra_env)
    for (int i = 0; extra_env[i]; ++i) env.emplace_back(extra_env[i]);
  argv.clear();
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  envp.clear();
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  by_path = noexport;
  max_fd = highest_open_fd();
  exec_error = exec_error_prefix + args[0] + "\n";
}

void child_reset_signals(bool ignore_tty_stops) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);
  action.sa_handler = SIG_DFL;
  // Ignored dispositions survive exec: a child that inherited an ignored
  // SIGHUP would outlive the close that hangs it up.
  for (int sig : {SIGINT, SIGQUIT, SIGCHLD, SIGHUP, SIGPIPE, SIGTERM, SIGALRM, SIGUSR1, SIGUSR2})
    sigaction(sig, &action, nullptr);
  action.sa_handler = ignore_tty_stops ? SIG_IGN : SIG_DFL;
  for (int sig : {SIGTSTP, SIGTTIN, SIGTTOU}) sigaction(sig, &action, nullptr);
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
}

void child_close_from_3(int max_fd) {
#ifdef SYS_close_range
  if (syscall(SYS_close_range, 3U, ~0U, 0U) == 0) return;
#endif
  for (int fd = 3; fd <= max_fd; ++fd) close(fd);
}

void child_write_error(const char* text) {
  size_t length = strlen(text);
  while (length > 0) {
    ssize_t n = write(2, text, length);
    if (n <= 0) {
      if (n == -1 && errno == EINTR) continue;
      return;
    }
    text += n;
    length -= static_cast<size_t>(n);
  }
}

void child_exec(const ExecPlan& plan) {
  char* const* argv = plan.argv.data();
  if (plan.by_path)
    execve(argv[0], argv, plan.envp.data());
  else if (plan.inherit_env)
    execvp(argv[0], argv);
  else
    execvpe(argv[0], argv, plan.envp.data());
  child_write_error(plan.exec_error.c_str());
  _exit(127);
}

void end_child(pid_t pid) {
  if (pid <= 0) return;
  // The child leads its own process group; hanging the group up also
  // reaches whatever it started in the foreground.
  if (kill(-pid, SIGHUP) == -1) kill(pid, SIGHUP);
  signal_session(pid, SIGHUP);
  const int grace_ms = 300, step_ms = 2;
  for (int waited = 0; waited < grace_ms; waited += step_ms) {
    if (reaped(pid)) {
      // Nothing the child started may stay behind holding the terminal.
      signal_session(pid, SIGKILL);
      return;
    }
    sleep_ms(step_ms);
  }
  kill(-pid, SIGKILL);
  kill(pid, SIGKILL);
  signal_session(pid, SIGKILL);
  // SIGKILL cannot be refused; the wait is still bounded so that a child
  // stuck in the kernel cannot hang the caller.
  for (int waited = 0; waited < 5000; waited += step_ms) {
    if (reaped(pid)) return;
    sleep_ms(step_ms);
  }
}

}  // namespace vivar
