/*
 * Starts a child program on a new pseudo-terminal and ends it again. Creation opens the master,
 * sets the window size, opens the slave and, if asked, a stderr pipe, then forks; the child makes
 * the slave its terminal and runs the plan, while the parent keeps the master and the pipe's read
 * end. PTY carries these and the pid to pty_close, with -1 for a descriptor that is not open.
 */
#include "vivar/ptystream.h"

#include <errno.h>
#include <fcntl.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <string>

#include "childProcess.h"

namespace {

void report(const char* text, const char* tail = "") {
  fprintf(stderr, "%s%s\n", text, tail);
}

// The system's own pseudo-terminal allocation: a master from posix_openpt,
// its slave unlocked and named by ptsname_r. Both close on exec.
int open_pty(PTY* pty, int noblock) {
  int fd = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    report("openPTY: Unable to open pseudo-tty");
    return -1;
  }
  char slave[PTY_NAME_SIZE];
  if (fcntl(fd, F_SETFD, FD_CLOEXEC) == -1 || grantpt(fd) != 0 || unlockpt(fd) != 0 ||
      ptsname_r(fd, slave, sizeof slave) != 0) {
    close(fd);
    report("openPTY: Unable to open pseudo-tty");
    return -1;
  }
  if (noblock) {
    int flags = fcntl(fd, F_GETFL);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
  }
  snprintf(pty->ptyName, sizeof pty->ptyName, "%s", "/dev/ptmx");
  snprintf(pty->ttyName, sizeof pty->ttyName, "%s", slave);
  pty->ptyFD = fd;
  return 0;
}

// In the child: make the slave the controlling terminal of a new session and
// its standard descriptors. Only async-signal-safe calls.
void attach_to_tty(int slave, int errfd, const vivar::ExecPlan& plan) {
  // TIOCSCTTY needs a session leader without a controlling terminal, so setsid comes first.
  if (setsid() == -1) {
    vivar::child_write_error("attachToTTY: setsid failed\n");
    _exit(126);
  }
  if (ioctl(slave, TIOCSCTTY, 0) == -1) {
    vivar::child_write_error("attachToTTY: Unable to open slave tty as controlling terminal\n");
    _exit(126);
  }
  // Descriptor 2 is set before 0 and 1: were errfd 0 or 1, the slave would otherwise replace it
  // before it was copied.
  if (errfd >= 0) {
    if (dup2(errfd, 2) == -1) {
      vivar::child_write_error("attachToTTY: Failed dup2 for specified stderr\n");
      _exit(126);
    }
  } else if (dup2(slave, 2) == -1) {
    vivar::child_write_error("attachToTTY: Failed dup2 for default stderr\n");
    _exit(126);
  }
  if (dup2(slave, 0) == -1) {
    vivar::child_write_error("attachToTTY: Failed dup2 for stdin\n");
    _exit(126);
  }
  if (dup2(slave, 1) == -1) {
    vivar::child_write_error("attachToTTY: Failed dup2 for stdout\n");
    _exit(126);
  }
  vivar::child_close_from_3(plan.max_fd);
  // Descriptor 0 is the slave by now, and setsid made the child's pid its process group, which
  // becomes the foreground one.
  tcsetpgrp(0, getpid());
}

}  // namespace

extern "C" int pty_resize(PTY* pty, int rows, int cols, int xpix, int ypix) {
  struct winsize size;
  // The casts keep the low 16 bits: 65616 rows would become 80.
  size.ws_row = static_cast<unsigned short>(rows);
  size.ws_col = static_cast<unsigned short>(cols);
  size.ws_xpixel = static_cast<unsigned short>(xpix);
  size.ws_ypixel = static_cast<unsigned short>(ypix);
  if (!pty || pty->ptyFD < 0 || ioctl(pty->ptyFD, TIOCSWINSZ, &size) == -1) {
    report("pty_resize: Failed to set TTY window size");
    return -1;
  }
  return 0;
}

extern "C" int pty_create_env(PTY* pty, char* const argv[], int rows, int cols, int xpix, int ypix,
                              int errfd, int noblock, int /*noecho*/, int noexport, int debug,
                              char* const env[]) {
  if (!pty) {
    report("pty_create: NULL value for PTY structure");
    return -1;
  }
  // Set before anything can fail, so that pty_close after a failed create finds no descriptor to
  // close.
  pty->ptyFD = -1;
  pty->errpipeFD = -1;
  pty->pid = 0;
  pty->debug = debug;
  pty->ptyName[0] = pty->ttyName[0] = '\0';

  // Everything the child needs is built here, before the fork.
  vivar::ExecPlan plan;
  std::string shell = "/bin/sh";
  const char* shell_env = getenv("SHELL");
  if (shell_env && shell_env[0]) shell = shell_env;
  plan.prepare(
      argv, shell, noexport != 0, env,
      argv && argv[0] ? "Error in executing command " : "pty_create: Error in executing command ");

  // On failure open_pty has closed its own descriptor and ptyFD is still -1; later steps need
  // fail().
  if (open_pty(pty, noblock) != 0) return -1;
  auto fail = [pty]() {
    close(pty->ptyFD);
    pty->ptyFD = -1;
    if (pty->errpipeFD >= 0) close(pty->errpipeFD);
    pty->errpipeFD = -1;
    return -1;
  };
  if (pty_resize(pty, rows, cols, xpix, ypix) != 0) return fail();

  // The slave is opened here, not in the child, so that a slave that cannot
  // be opened is reported to the caller as a failed create.
  int slave = open(pty->ttyName, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (slave < 0) {
    report("attachToTTY: Unable to open slave tty ", pty->ttyName);
    return fail();
  }
  int errpipe[2] = {-1, -1};
  // An errfd of 0 or more becomes the child's stderr, -1 selects the terminal, and -2 or less
  // makes a pipe whose read end the caller finds in errpipeFD.
  if (errfd < -1) {
    if (pipe2(errpipe, O_CLOEXEC) != 0) {
      close(slave);
      report("pty_create: STDERR pipe creation failed");
      return fail();
    }
    pty->errpipeFD = errpipe[0];
    errfd = errpipe[1];
  }

  pid_t pid = fork();
  if (pid == 0) {
    attach_to_tty(slave, errfd, plan);
    vivar::child_reset_signals(true);
    vivar::child_exec(plan);
  }
  // Closed even when fork failed. Kept open in the parent, these would stop the master from
  // reporting a hangup and the pipe from reaching end of file once the child is gone.
  close(slave);
  if (errpipe[1] >= 0) close(errpipe[1]);
  if (pid < 0) {
    report("pty_create: fork failed");
    return fail();
  }
  pty->pid = pid;
  return 0;
}

extern "C" int pty_create(PTY* pty, char* const argv[], int rows, int cols, int xpix, int ypix,
                          int errfd, int noblock, int noecho, int noexport, int debug) {
  return pty_create_env(pty, argv, rows, cols, xpix, ypix, errfd, noblock, noecho, noexport, debug,
                        nullptr);
}

extern "C" int pty_close(PTY* pty) {
  if (!pty) {
    report("pty_close: NULL value for PTY structure");
    return -1;
  }
  // Cleared first, so that a second pty_close does not pass on a pid that may by then belong to
  // another process.
  pid_t pid = pty->pid;
  pty->pid = 0;
  // Closing the master first hangs the terminal up for everything on it.
  if (pty->ptyFD >= 0) close(pty->ptyFD);
  pty->ptyFD = -1;
  if (pty->errpipeFD >= 0) close(pty->errpipeFD);
  pty->errpipeFD = -1;
  vivar::end_child(pid);
  return 0;
}
