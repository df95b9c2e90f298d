// Test support shared by every test program (orva_add_gtest puts this folder
// on the include path).
#ifndef TESTING_STDERR_CAPTURE_H
#define TESTING_STDERR_CAPTURE_H

#include <unistd.h>

#include <cstdio>
#include <string>

namespace testing_support {

// Everything written to the descriptor of `stream` while it lives,
// including what child processes and C libraries write there.
class StreamCapture {
 public:
  explicit StreamCapture(std::FILE* stream) : stream_(stream), fd_(fileno(stream)) {
    std::fflush(stream_);
    file_ = std::tmpfile();
    saved_ = dup(fd_);
    dup2(fileno(file_), fd_);
  }
  ~StreamCapture() {
    restore();
    std::fclose(file_);
  }
  StreamCapture(const StreamCapture&) = delete;
  StreamCapture& operator=(const StreamCapture&) = delete;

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
    std::fflush(stream_);
    dup2(saved_, fd_);
    close(saved_);
    saved_ = -1;
  }
  std::FILE* stream_;
  int fd_;
  std::FILE* file_;
  int saved_;
};

// Descriptor 2: not only std::cerr but everything written there.
class StderrCapture : public StreamCapture {
 public:
  StderrCapture() : StreamCapture(stderr) {}
};

// Descriptor 1, with what printf buffered flushed first.
class StdoutCapture : public StreamCapture {
 public:
  StdoutCapture() : StreamCapture(stdout) {}
};

}  // namespace testing_support

#endif
