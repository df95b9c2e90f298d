/*
 * Starts real child programs on pseudo-terminals and checks what comes back through the master
 * descriptor, the error pipe and the process table. A test fills a PTY record with pty_create or
 * pty_create_env, talks to the child through write_all and read_until, and gives the record back
 * with pty_close. The fixture compares open descriptors and looks for remaining children around
 * each test, so a test that starts a child must also see it ended and reaped.
 */
#include "vivar/ptystream.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <string.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "testSupport.h"

namespace {

using vivartest::no_children;
using vivartest::open_fds;
using vivartest::StderrCapture;

// Reads from `fd` until `needle` appears, the stream ends or `limit_ms` pass.
std::string read_until(int fd, const std::string& needle, int limit_ms = 5000) {
  std::string text;
  auto start = std::chrono::steady_clock::now();
  while (text.find(needle) == std::string::npos) {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - start)
                       .count();
    if (elapsed > limit_ms) break;
    struct pollfd p = {fd, POLLIN, 0};
    // The short timeout brings the loop back to the time limit even when the child stays silent.
    if (poll(&p, 1, 50) <= 0) continue;
    char buf[512];
    ssize_t n = read(fd, buf, sizeof buf);
    // EAGAIN and EINTR only mean trying again. Other errors end the loop like end of file does;
    // Linux reports EIO on a master once the slave side is closed.
    if (n > 0)
      text.append(buf, n);
    else if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR))
      break;
  }
  return text;
}

// Expects a single write to take everything. A failed ASSERT leaves only this helper, so the
// calling test goes on.
void write_all(int fd, const std::string& text) {
  ASSERT_EQ(write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
}

class PtyStream : public ::testing::Test {
 protected:
  void SetUp() override {
    // Orphans of the children come to us, so the final check sees them.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    setenv("SHELL", "/bin/sh", 1);
    // Taken before the test opens anything, as the baseline for TearDown.
    fds_before_ = open_fds();
  }
  void TearDown() override {
    // Must come before the check for children, since orphans adopted through the subreaper setting
    // would count as left running.
    vivartest::reap_orphans();
    EXPECT_EQ(open_fds(), fds_before_) << "descriptors left open";
    EXPECT_TRUE(no_children()) << "a child was left running or as a zombie";
  }
  std::set<int> fds_before_;
};

TEST_F(PtyStream, RunsAShellOnTheSlaveAndEndsIt) {
  PTY pty;
  char* argv[] = {const_cast<char*>("/bin/sh"), nullptr};
  ASSERT_EQ(pty_create(&pty, argv, 24, 80, 0, 0, -1, 1, 0, 0, 0), 0);
  EXPECT_GE(pty.ptyFD, 0);
  EXPECT_EQ(pty.errpipeFD, -1);
  EXPECT_GT(pty.pid, 0);
  EXPECT_STREQ(pty.ptyName, "/dev/ptmx");
  EXPECT_EQ(strncmp(pty.ttyName, "/dev/pts/", 9), 0) << pty.ttyName;
  EXPECT_EQ(fcntl(pty.ptyFD, F_GETFD) & FD_CLOEXEC, FD_CLOEXEC);
  EXPECT_NE(fcntl(pty.ptyFD, F_GETFL) & O_NONBLOCK, 0);

  // The slave keeps the defaults of a new terminal: it echoes input, and the
  // child's session has it as controlling terminal.
  write_all(pty.ptyFD, "tty; echo size=$(stty size); echo err 1>&2; echo done\n");
  // The echoed command line has a space before its "done", so only the output of the last echo, on
  // a line of its own, matches this needle.
  std::string text = read_until(pty.ptyFD, "\r\ndone\r\n");
  EXPECT_NE(text.find("echo done"), std::string::npos) << "echo of the typed line: " << text;
  EXPECT_NE(text.find(pty.ttyName), std::string::npos) << text;
  EXPECT_NE(text.find("size=24 80"), std::string::npos) << text;
  EXPECT_NE(text.find("err"), std::string::npos) << "errfd -1 mixes standard error in";

  pid_t pid = pty.pid;
  EXPECT_EQ(pty_close(&pty), 0);
  EXPECT_EQ(pty.ptyFD, -1);
  EXPECT_EQ(pty.errpipeFD, -1);
  EXPECT_EQ(pty.pid, 0);
  // Signal 0 only asks whether the process exists. A zombie would still be found, so -1 shows that
  // it was reaped too.
  EXPECT_EQ(kill(pid, 0), -1) << "the child is gone and reaped";
  // A second close sends nothing and still succeeds.
  EXPECT_EQ(pty_close(&pty), 0);
}

TEST_F(PtyStream, ResizeReachesTheChild) {
  PTY pty;
  char* argv[] = {const_cast<char*>("/bin/sh"), nullptr};
  ASSERT_EQ(pty_create(&pty, argv, 24, 80, 0, 0, -1, 1, 0, 0, 0), 0);
  ASSERT_EQ(pty_resize(&pty, 50, 132, 0, 0), 0);
  write_all(pty.ptyFD, "stty size\n");
  // The typed command does not contain "50 132", so its echo cannot satisfy the search.
  EXPECT_NE(read_until(pty.ptyFD, "50 132").find("50 132"), std::string::npos);
  pty_close(&pty);
}

TEST_F(PtyStream, SeparateErrorPipe) {
  PTY pty;
  char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                  const_cast<char*>("echo to-out; echo to-err 1>&2; sleep 0.2"), nullptr};
  ASSERT_EQ(pty_create(&pty, argv, 24, 80, 0, 0, -2, 1, 0, 0, 0), 0);
  ASSERT_GE(pty.errpipeFD, 0);
  // The child writes to-out first, so once to-err has been read here both lines have been written.
  EXPECT_NE(read_until(pty.errpipeFD, "to-err").find("to-err"), std::string::npos);
  std::string out = read_until(pty.ptyFD, "to-out");
  EXPECT_NE(out.find("to-out"), std::string::npos);
  EXPECT_EQ(out.find("to-err"), std::string::npos);
  // The parent holds no write end: the pipe reaches end of file when the
  // child is gone.
  int status;
  waitpid(pty.pid, &status, 0);
  char c;
  EXPECT_EQ(read(pty.errpipeFD, &c, 1), 0);
  // The child was already reaped above. Clearing the pid keeps pty_close from acting on a number
  // the system may have given to another process.
  pty.pid = 0;
  pty_close(&pty);
}

TEST_F(PtyStream, CommandThatCannotStartShowsItsErrorAsTerminalOutput) {
  PTY pty;
  char* argv[] = {const_cast<char*>("/no/such/program"), nullptr};
  // Creation succeeds although the program does not exist: the failure shows up in the child, as
  // terminal output and a nonzero exit status.
  ASSERT_EQ(pty_create(&pty, argv, 24, 80, 0, 0, -1, 1, 0, 0, 0), 0);
  std::string text = read_until(pty.ptyFD, "\n");
  EXPECT_NE(text.find("Error in executing command /no/such/program"), std::string::npos) << text;
  int status = 0;
  EXPECT_EQ(waitpid(pty.pid, &status, 0), pty.pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) != 0);
  pty.pid = 0;
  pty_close(&pty);
}

TEST_F(PtyStream, DefaultShellAndEnvironment) {
  struct Case {
    const char* shell;  // null: unset
    int noexport;
    const char* expect;
  } cases[] = {
      {"", 0, "/bin/sh"},         // empty SHELL starts /bin/sh
      {nullptr, 0, "/bin/sh"},    // so does an unset one
      {"/bin/sh", 1, "/bin/sh"},  // by path, empty environment
  };
  for (const Case& c : cases) {
    if (c.shell)
      setenv("SHELL", c.shell, 1);
    else
      unsetenv("SHELL");
    setenv("VIVAR_TEST_MARK", "inherited", 1);
    PTY pty;
    ASSERT_EQ(pty_create(&pty, nullptr, 24, 80, 0, 0, -1, 1, 0, c.noexport, 0), 0);
    write_all(pty.ptyFD, "echo \"[$0:${VIVAR_TEST_MARK:-none}]\"\n");
    // For the third case this is "[/bin/sh:none]". The echo of the typed line still holds the
    // unexpanded variables and cannot match.
    std::string want =
        std::string("[") + c.expect + ":" + (c.noexport ? "none" : "inherited") + "]";
    EXPECT_NE(read_until(pty.ptyFD, want).find(want), std::string::npos) << want;
    pty_close(&pty);
  }
  unsetenv("VIVAR_TEST_MARK");
}

TEST_F(PtyStream, ExtraEnvironmentOverridesTheInheritedOne) {
  setenv("VIVAR_TEST_MARK", "inherited", 1);
  char* env[] = {const_cast<char*>("VIVAR_TEST_MARK=override"), nullptr};
  PTY pty;
  ASSERT_EQ(pty_create_env(&pty, nullptr, 24, 80, 0, 0, -1, 1, 0, 0, 0, env), 0);
  write_all(pty.ptyFD, "echo \"[$VIVAR_TEST_MARK]\"; env | grep -c VIVAR_TEST_MARK\n");
  // The 1 is grep's count of matching environment lines: the override replaced the inherited entry
  // and was not added beside it.
  std::string text = read_until(pty.ptyFD, "[override]\r\n1");
  EXPECT_NE(text.find("[override]\r\n1"), std::string::npos) << text;
  pty_close(&pty);
  unsetenv("VIVAR_TEST_MARK");
}

TEST_F(PtyStream, ChildThatIgnoresHangupIsKilledAndReaped) {
  PTY pty;
  char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-c"),
                  const_cast<char*>("trap '' HUP; echo ready; while :; do sleep 1; done"), nullptr};
  ASSERT_EQ(pty_create(&pty, argv, 24, 80, 0, 0, -1, 1, 0, 0, 0), 0);
  // Seeing "ready" proves that the trap is set; closing earlier could end the shell by a plain
  // hangup and test nothing.
  ASSERT_NE(read_until(pty.ptyFD, "ready").find("ready"), std::string::npos);
  pid_t pid = pty.pid;
  EXPECT_EQ(pty_close(&pty), 0);
  EXPECT_EQ(kill(pid, 0), -1);
}

TEST_F(PtyStream, NullRecordMessages) {
  StderrCapture capture;
  EXPECT_EQ(pty_create(nullptr, nullptr, 24, 80, 0, 0, -1, 1, 0, 0, 0), -1);
  EXPECT_EQ(pty_close(nullptr), -1);
  PTY closed;
  closed.ptyFD = -1;
  EXPECT_EQ(pty_resize(&closed, 24, 80, 0, 0), -1);
  EXPECT_EQ(capture.text(),
            "pty_create: NULL value for PTY structure\n"
            "pty_close: NULL value for PTY structure\n"
            "pty_resize: Failed to set TTY window size\n");
}

}  // namespace
