// Helpers for the strgc tests: running programs, files and temporary folders.
#pragma once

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
