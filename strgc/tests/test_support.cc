/*
 * Runs programs for the tests and looks after their files and folders. run() forks, collects both
 * output streams until they close and only then reaps the child. Child leaves its pipes open so
 * that a test can act while the program runs: read_line() as needed, finish_input() once, then
 * wait(). A failed pipe or fork throws in the parent, while a child that cannot execute its
 * program exits with 127.
 */
#include "test_support.h"

#include <fcntl.h>
#include <glib.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace strgc_test {

namespace {

// Both pipes are polled together because reading one to its end first could deadlock, with the
// child blocked on the other pipe once that is full.
void drain(int out_fd, int err_fd, std::string* out, std::string* err) {
  struct pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  int open_count = 2;
  char buf[65536];
  while (open_count > 0) {
    if (poll(fds, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    for (int i = 0; i < 2; ++i) {
      // A hangup sets revents even without POLLIN; the read below then returns 0 and ends that
      // stream.
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      ssize_t n = read(fds[i].fd, buf, sizeof buf);
      if (n > 0) {
        (i == 0 ? out : err)->append(buf, static_cast<size_t>(n));
      } else if (n == 0 || errno != EINTR) {
        close(fds[i].fd);
        // poll() skips negative descriptors, so a finished stream drops out while the other goes
        // on.
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

}  // namespace

RunResult run(const std::vector<std::string>& argv, const std::vector<std::string>& env,
              bool drop_root) {
  int out_pipe[2], err_pipe[2];
  if (pipe(out_pipe) != 0 || pipe(err_pipe) != 0) throw std::runtime_error("pipe failed");
  pid_t pid = fork();
  if (pid < 0) throw std::runtime_error("fork failed");
  if (pid == 0) {
    dup2(out_pipe[1], 1);
    dup2(err_pipe[1], 2);
    close(out_pipe[0]);
    close(out_pipe[1]);
    close(err_pipe[0]);
    close(err_pipe[1]);
    int null_fd = open("/dev/null", O_RDONLY);
    if (null_fd >= 0) dup2(null_fd, 0);
    // putenv() keeps the pointer instead of copying, so the strings must stay alive until
    // execvp(); `env` does.
    for (const std::string& e : env) putenv(const_cast<char*>(e.c_str()));
    if (drop_root && geteuid() == 0) {
      // The group has to change first, since setgid() is no longer permitted once setuid() has
      // given up root.
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(126);
    }
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  // While the parent holds a write end, the pipe never reports end of file and drain() would wait
  // forever.
  close(out_pipe[1]);
  close(err_pipe[1]);
  RunResult result;
  drain(out_pipe[0], err_pipe[0], &result.out, &result.err);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

Child::Child(const std::vector<std::string>& argv) {
  int in_pipe[2], out_pipe[2];
  if (pipe(in_pipe) != 0 || pipe(out_pipe) != 0) throw std::runtime_error("pipe failed");
  pid_ = fork();
  if (pid_ < 0) throw std::runtime_error("fork failed");
  if (pid_ == 0) {
    dup2(in_pipe[0], 0);
    dup2(out_pipe[1], 1);
    for (int fd : {in_pipe[0], in_pipe[1], out_pipe[0], out_pipe[1]}) close(fd);
    std::vector<char*> args;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    execvp(args[0], args.data());
    _exit(127);
  }
  close(in_pipe[0]);
  close(out_pipe[1]);
  in_ = in_pipe[1];
  out_ = out_pipe[0];
}

Child::~Child() {
  // wait() sets pid_ to -1, so only a child that was not waited for is killed and reaped here.
  if (in_ >= 0) close(in_);
  if (out_ >= 0) close(out_);
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
}

std::string Child::read_line() {
  for (;;) {
    // One read may bring several lines or part of one. After "a\nb" this call returns "a\n" and
    // "b" stays in buffered_ for the next.
    size_t newline = buffered_.find('\n');
    if (newline != std::string::npos) {
      std::string line = buffered_.substr(0, newline + 1);
      buffered_.erase(0, newline + 1);
      return line;
    }
    char buf[4096];
    ssize_t n = read(out_, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // At the end of output an unterminated last line is returned once; the call after that gives
      // "".
      std::string rest;
      rest.swap(buffered_);
      return rest;
    }
    buffered_.append(buf, static_cast<size_t>(n));
  }
}

void Child::finish_input(const std::string& text) {
  if (write(in_, text.data(), text.size()) != static_cast<ssize_t>(text.size())) {
    throw std::runtime_error("cannot write to the child");
  }
  close(in_);
  // Marks the descriptor as gone, so that the destructor does not close a number that may have
  // been reused.
  in_ = -1;
}

RunResult Child::wait() {
  RunResult result;
  // Output is read to its end before waitpid(), as a child blocked on a full pipe would never
  // exit. A blank line arrives as "\n", so it does not stop the loop.
  for (std::string line; !(line = read_line()).empty();) result.out += line;
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  pid_ = -1;
  result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void write_file(const std::string& path, const std::string& contents) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << contents;
  if (!out) throw std::runtime_error("cannot write " + path);
}

void copy_file(const std::string& from, const std::string& to) {
  write_file(to, read_file(from));
}

bool file_exists(const std::string& path) {
  return access(path.c_str(), F_OK) == 0;
}

TempDir::TempDir() {
  GError* error = nullptr;
  gchar* dir = g_dir_make_tmp("strgc-test-XXXXXX", &error);
  if (dir == nullptr) {
    std::string message = error->message;
    g_error_free(error);
    throw std::runtime_error("cannot make a temporary folder: " + message);
  }
  path_ = dir;
  g_free(dir);
  // Readable by the unprivileged user some tests run strgc as.
  chmod(path_.c_str(), 0755);
}

TempDir::~TempDir() {
  std::string command = "rm -rf '" + path_ + "'";
  if (std::system(command.c_str()) != 0) {
    // Leftovers in TMPDIR are harmless.
  }
}

std::string strgc_program() {
  const char* path = std::getenv("STRGC_PROGRAM");
  // The bare name works because run() and Child start programs with execvp(), which searches PATH.
  return path != nullptr ? path : "strgc";
}

std::string fixture_root() {
  const char* path = std::getenv("STRGC_FIXTURES");
  return path != nullptr ? path : "";
}

}  // namespace strgc_test
