// A stand-in for a shell at its prompt on a real pseudo-terminal: it reads
// nothing and writes to the terminal exactly the bytes a test gives it, with
// the line modes of a line editor (no canonical mode, no echo). Each piece
// of bytes is read by the terminal on its own, so a test decides where the
// reads break.
#ifndef VIVAR_TESTS_REPLAYFIXTURE_H
#define VIVAR_TESTS_REPLAYFIXTURE_H

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "terminalFixture.h"

namespace vivartest {

class Replay : public TerminalTest {
 protected:
  void TearDown() override {
    close_replay();
    TerminalTest::TearDown();
    if (!fifo_.empty()) unlink(fifo_.c_str());
    if (!dir_.empty()) rmdir(dir_.c_str());
  }

  // Opens the stand-in, known to the terminal as bash, with `init` as the
  // caller's init command.
  int open_replay(const char* init = nullptr) {
    close_replay();
    if (dir_.empty()) {
      char dir[] = "/tmp/vivar-replay-XXXXXX";
      EXPECT_NE(mkdtemp(dir), nullptr);
      dir_ = dir;
      fifo_ = dir_ + "/out";
    }
    unlink(fifo_.c_str());
    EXPECT_EQ(mkfifo(fifo_.c_str(), 0600), 0);
    char* argv[] = {arg("/bin/sh"), arg("-c"), arg("stty raw -echo; exec cat \"$0\""),
                    arg(fifo_.c_str()), nullptr};
    index_ = open_with_init(argv, 0, nullptr, init, VIVAR_SHELL_BASH);
    // Opened once cat opens it for reading, that is once the modes are set.
    writer_ = open(fifo_.c_str(), O_WRONLY | O_CLOEXEC);
    EXPECT_GE(writer_, 0);
    return index_;
  }

  // Ends the stand-in and its terminal.
  void close_replay() {
    if (writer_ >= 0) close(writer_);
    writer_ = -1;
    if (index_ >= 0) vivar_delete(index_);
    index_ = -1;
  }

  // Writes `bytes` as the program's output and reads until the terminal has
  // taken all of them; returns what the reads brought.
  std::vector<Piece> emit(const std::string& bytes) {
    EXPECT_EQ(write(writer_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    struct pollfd p = {record(index_)->pty.ptyFD, POLLIN, 0};
    EXPECT_EQ(poll(&p, 1, 10000), 1) << "the bytes never reached the terminal";
    return drain();
  }

  // Types `keys` and reads until the terminal has dealt with them.
  std::vector<Piece> keys(const std::string& text) {
    EXPECT_EQ(type(index_, text), 0);
    return drain();
  }

  // Reads until nothing waits, neither on the pseudo-terminal nor inside.
  std::vector<Piece> drain() {
    std::vector<Piece> pieces;
    for (;;) {
      Piece piece = read_piece(index_, 0);
      EXPECT_TRUE(piece.result >= 0 || piece.result == -3) << piece.result;
      if (piece.result < 0 && piece.result != -3) break;
      if (piece.ops != 0) {
        pieces.push_back(piece);
        continue;
      }
      VivarTerminal* term = record(index_);
      struct pollfd p[2] = {{term->pty.ptyFD, POLLIN, 0}, {term->inputPipeRead, POLLIN, 0}};
      bool interpreted = term->output.decodedChars == 0 || term->output.incompleteEscapeSequence;
      if (poll(p, 2, 0) == 0 && !term->inputBufRecord && interpreted) break;
    }
    return pieces;
  }

  int index_ = -1;
  int writer_ = -1;
  std::string dir_, fifo_;
};

}  // namespace vivartest

#endif
