// Helpers shared by the terminal library's tests.
#ifndef VIVAR_TESTS_TESTSUPPORT_H
#define VIVAR_TESTS_TESTSUPPORT_H

#include <dirent.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "stderr-capture.h"
#include "vivar/vivar.h"

namespace vivartest {

using StderrCapture = testing_support::StderrCapture;

inline std::vector<UNICHAR> units(const std::string& ascii) {
  return std::vector<UNICHAR>(ascii.begin(), ascii.end());
}

inline std::u16string u16(const UNICHAR* chars, int count) {
  return std::u16string(reinterpret_cast<const char16_t*>(chars), count);
}

// ASCII view of UCS-2 text; other characters become '?'.
inline std::string ascii(const UNICHAR* chars, int count) {
  std::string s;
  for (int i = 0; i < count; ++i) s += chars[i] < 0x80 ? static_cast<char>(chars[i]) : '?';
  return s;
}

inline std::set<int> open_fds() {
  std::set<int> fds;
  DIR* dir = opendir("/proc/self/fd");
  while (dirent* e = readdir(dir))
    if (e->d_name[0] != '.') fds.insert(atoi(e->d_name));
  fds.erase(dirfd(dir));
  closedir(dir);
  return fds;
}

// Reaps descendants that were orphaned to this process (a child subreaper)
// and have ended; waits a little for those that are ending.
inline void reap_orphans() {
  for (int i = 0; i < 200; ++i) {
    int status;
    pid_t r = waitpid(-1, &status, WNOHANG);
    if (r == -1) return;  // no child at all
    if (r == 0) usleep(5000);
  }
}

// True when this process has no child left, running or zombie.
inline bool no_children() {
  int status;
  return waitpid(-1, &status, WNOHANG) == -1 && errno == ECHILD;
}

struct ReadResult {
  std::string text;     // everything returned, ASCII view
  int last = 0;         // last vivar_read result
  int opcodesSeen = 0;  // or of all opcodes
};

// Reads from a terminal until `done(text)` holds, the terminal ends, or
// `limit_ms` pass. Every wait is bounded.
inline ReadResult read_until(int index, const std::function<bool(const std::string&)>& done,
                             int limit_ms = 5000) {
  ReadResult r;
  auto start = std::chrono::steady_clock::now();
  UNICHAR buf[1024];
  unsigned short style[1024];
  while (!done(r.text)) {
    auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now() - start)
                       .count();
    if (elapsed > limit_ms) break;
    int opcodes, opvals, row, col, crow, ccol;
    r.last = vivar_read(index, 50, buf, 1024, style, &opcodes, &opvals, &row, &col, &crow, &ccol);
    if (r.last < 0 && r.last != -3) break;
    r.opcodesSeen |= opcodes;
    int n = r.last == -3 ? 1024 : r.last;
    r.text += ascii(buf, n);
  }
  return r;
}

inline std::function<bool(const std::string&)> contains(const std::string& needle) {
  return [needle](const std::string& text) { return text.find(needle) != std::string::npos; };
}

}  // namespace vivartest

#endif
