// A test fixture that opens terminals and checks, after each test, that no
// descriptor and no child process is left behind.
#ifndef VIVAR_TESTS_TERMINALFIXTURE_H
#define VIVAR_TESTS_TERMINALFIXTURE_H

#include <glib.h>
#include <gtest/gtest.h>
#include <sys/prctl.h>

#include <set>
#include <string>
#include <vector>

#include "readSupport.h"
#include "testSupport.h"
#include "vivarRecords.h"

namespace vivartest {

inline char* arg(const char* s) {
  return const_cast<char*>(s);
}

const UNICHAR kPromptChars[] = {'#', '$', '%', '>', '?', 0};

class TerminalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Orphans of the terminals' children come to us, so that the check at
    // the end sees everything they left.
    prctl(PR_SET_CHILD_SUBREAPER, 1);
    setenv("SHELL", "/bin/sh", 1);
    {
      StderrCapture quiet;  // "already initialized"
      vivar_init(0);
    }
    g_main_context_default();  // its wake-up descriptor is made once
    fds_before_ = open_fds();
  }
  void TearDown() override {
    for (int index : created_) vivar_delete(index);
    reap_orphans();
    EXPECT_EQ(open_fds(), fds_before_) << "descriptors left open";
    EXPECT_TRUE(no_children()) << "a child was left running or as a zombie";
  }
  // A new terminal, deleted after the test.
  int create() {
    int index = vivar_new();
    EXPECT_GE(index, 0);
    if (index >= 0) created_.push_back(index);
    return index;
  }
  int open_terminal(char* const argv[], int options = 0, const char* cookie = nullptr,
                    int type = -1, int rows = 24, int cols = 80) {
    return open_with_init(argv, options, cookie, nullptr, type, rows, cols);
  }
  int open_with_init(char* const argv[], int options, const char* cookie, const char* init,
                     int type = -1, int rows = 24, int cols = 80) {
    int index = create();
    EXPECT_EQ(vivar_open(index, argv, cookie, init, kPromptChars, options, type, rows, cols, 0, 0,
                         nullptr, nullptr),
              0);
    return index;
  }
  VivarTerminal* record(int index) { return vivarGlobal.terminals[index]; }
  int type(int index, const std::string& text, int datatype = VIVAR_WRITE_PLAIN_INPUT) {
    std::vector<UNICHAR> u = units(text);
    return vivar_write(index, u.data(), static_cast<int>(u.size()), datatype);
  }
  int type16(int index, const std::u16string& text, int datatype = VIVAR_WRITE_PLAIN_INPUT) {
    return vivar_write(index, reinterpret_cast<const UNICHAR*>(text.data()),
                       static_cast<int>(text.size()), datatype);
  }

  std::vector<int> created_;
  std::set<int> fds_before_;
};

}  // namespace vivartest

#endif
