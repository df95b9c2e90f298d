// A fixture for tests that drive real interactive shells.
#ifndef VIVAR_TESTS_SHELLFIXTURE_H
#define VIVAR_TESTS_SHELLFIXTURE_H

#include <string.h>
#include <unistd.h>

#include "terminalFixture.h"

namespace vivartest {

const char kCookie[] = "vornix=0123456789a";

class Shell : public TerminalTest {
 protected:
  // An interactive shell, without the machine user's start-up files.
  int open_shell(const char* shell, int options = 0) {
    if (strstr(shell, "bash")) {
      char* argv[] = {arg(shell), arg("--norc"), arg("--noprofile"), arg("-i"), nullptr};
      return open_terminal(argv, options, kCookie);
    }
    char* argv[] = {arg(shell), arg("-i"), nullptr};
    return open_terminal(argv, options, kCookie);
  }
  // Waits for a prompt with nothing typed after it (the shell is idle).
  std::vector<Piece> wait_prompt(int index) {
    return read_pieces_until(index, [](const Piece& p) {
      return has(p, VIVAR_OP_PROMPT) && !(p.ops & VIVAR_OP_NEWLINE) && p.style.size() > 0 &&
             p.style.back() == VIVAR_STYLE_PROMPT;
    });
  }
  // Starts a shell and waits until it is idle at its prompt.
  int ready_shell(const char* shell, int options = 0) {
    int index = open_shell(shell, options);
    auto pieces = wait_prompt(index);
    EXPECT_FALSE(pieces.empty());
    // The first write turns input echo on.
    EXPECT_EQ(type(index, ""), 0);
    return index;
  }
  // The next piece that carries news.
  Piece next(int index) {
    auto pieces = read_pieces_until(
        index, [](const Piece&) { return true; }, 2000);
    return pieces.empty() ? Piece() : pieces.back();
  }
  std::vector<const char*> shells() {
    std::vector<const char*> list = {"/bin/sh"};
    if (access("/bin/bash", X_OK) == 0) list.push_back("/bin/bash");
    return list;
  }
};

}  // namespace vivartest

#endif
