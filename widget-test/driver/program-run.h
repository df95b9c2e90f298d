// One run of the widget-test program as a child process on the test's X
// display, with its standard output and standard error collected.
#ifndef WIDGET_TEST_DRIVER_PROGRAM_RUN_H
#define WIDGET_TEST_DRIVER_PROGRAM_RUN_H

#include <glib.h>
#include <sys/types.h>

#include <chrono>
#include <string>
#include <thread>

namespace e2e {

// Polls `done` until it holds or `seconds` have passed; true when it held.
template <class Predicate>
bool eventually(Predicate done, double seconds = 10.0) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return done();
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

class ProgramRun {
 public:
  explicit ProgramRun(const std::string& path);
  ~ProgramRun();
  ProgramRun(const ProgramRun&) = delete;
  ProgramRun& operator=(const ProgramRun&) = delete;

  bool started() const { return pid_ > 0; }
  pid_t pid() const { return pid_; }

  // Everything written so far.
  const std::string& output();
  const std::string& errors();

  // Waits for the program to end; false when it is still running after
  // `seconds`. `status` receives its exit status, or -1 when a signal ended it.
  bool wait_exit(int* status, double seconds = 10.0);

 private:
  void drain();

  pid_t pid_ = -1;
  int out_fd_ = -1, err_fd_ = -1;
  bool exited_ = false;
  int status_ = -1;
  std::string out_, err_;
};

}  // namespace e2e

#endif  // WIDGET_TEST_DRIVER_PROGRAM_RUN_H
