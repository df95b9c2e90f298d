// Helpers for the strgc tests: running programs, files and temporary folders.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace strgc_test {

struct RunResult {
  int status = -1;  // exit status, or -1 when the program did not exit normally
  std::string out;
  std::string err;
};

// Runs argv[0] (searched in PATH) with extra environment entries "NAME=value".
// When `drop_root` is set and we are root, the child runs as an unprivileged user.
RunResult run(const std::vector<std::string>& argv, const std::vector<std::string>& env = {},
              bool drop_root = false);

// A program running in the background with pipes to its standard input
// and output, for tests that act while it runs.
class Child {
 public:
  explicit Child(const std::vector<std::string>& argv);
  ~Child();
  Child(const Child&) = delete;
  Child& operator=(const Child&) = delete;
  // Reads standard output up to and including the next newline ("" at its end).
  std::string read_line();
  // Writes `text` to standard input and closes it.
  void finish_input(const std::string& text);
  // Waits for the exit; `out` holds the rest of standard output.
  RunResult wait();

 private:
  pid_t pid_ = -1;
  int in_ = -1, out_ = -1;
  std::string buffered_;
};

std::string read_file(const std::string& path);
void write_file(const std::string& path, const std::string& contents);
void copy_file(const std::string& from, const std::string& to);
bool file_exists(const std::string& path);

// A fresh folder under TMPDIR, removed with its contents on destruction.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// The strgc program under test and the folder of built fixtures.
std::string strgc_program();
std::string fixture_root();

}  // namespace strgc_test
