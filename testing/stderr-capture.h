// Test support shared by every test program (orva_add_gtest puts this folder
// on the include path).
#ifndef TESTING_STDERR_CAPTURE_H
#define TESTING_STDERR_CAPTURE_H

#include <unistd.h>

#include <cstdio>
#include <string>

namespace testing_support {

// Everything written to descriptor 2 while it lives, including what child
// processes and C libraries write there, not only std::cerr.
class StderrCapture {
 public:
  StderrCapture() {
    std::fflush(stderr);
    file_ = std::tmpfile();
    saved_ = dup(2);
    dup2(fileno(file_), 2);
  }
  ~StderrCapture() {
    restore();
    std::fclose(file_);
  }
  StderrCapture(const StderrCapture&) = delete;
  StderrCapture& operator=(const StderrCapture&) = delete;

  // Stops capturing and returns what was written.
  std::string text() {
    restore();
    std::string result;
    std::rewind(file_);
    char chunk[4096];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file_)) > 0) result.append(chunk, n);
    return result;
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, 2);
    close(saved_);
    saved_ = -1;
  }
  std::FILE* file_;
  int saved_;
};

}  // namespace testing_support

#endif
