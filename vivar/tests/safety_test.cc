// What a program's output or the terminal's own workings must never do:
// turn encoded bytes into controls, show or store the session cookie, or
// show what is typed at a prompt that reads with echo off.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "shellFixture.h"

namespace {

using namespace vivartest;

std::string all_text(const std::vector<Piece>& pieces) {
  std::string s;
  for (const Piece& p : pieces) s += p.ascii() + "\n";
  return s;
}

int all_ops(const std::vector<Piece>& pieces) {
  int ops = 0;
  for (const Piece& p : pieces) ops |= p.ops;
  return ops;
}

// C0 9B is an overlong ESC; decoded as one, it would let a program that
// passed an ESC filter switch modes or open a stream.
TEST_F(TerminalTest, OverlongEscapeIsTextNotAControl) {
  struct Case {
    const char* printf_format;
    const char* shown;
  } cases[] = {
      {"x\\300\\233[?1049h\\300\\233[5;5HOVERLONG\\n", "x??[?1049h??[5;5HOVERLONG"},
      {"\\300\\233]7700;xml\\007<b>OVERLONG</b>\\000\\n", "??]7700;xml<b>OVERLONG</b>"},
      {"\\340\\200\\233[2JOVERLONG\\n", "???[2JOVERLONG"},
      {"\\302\\233?1049hOVERLONG\\n", "??1049hOVERLONG"},
  };
  for (const Case& c : cases) {
    std::string script = std::string("printf '") + c.printf_format + "'";
    char* argv[] = {arg("/bin/sh"), arg("-c"), arg(script.c_str()), nullptr};
    int index = open_terminal(argv, 0, "vornix=0123456789a", VIVAR_SHELL_UNKNOWN);
    auto pieces = read_pieces_until(
        index, [](const Piece& p) { return p.ascii().find("OVERLONG") != std::string::npos; });
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.back().ascii(), c.shown) << describe(pieces);
    EXPECT_EQ(all_ops(pieces) & (VIVAR_OP_SCREEN | VIVAR_OP_STREAM), 0) << describe(pieces);
    vivar_close(index);
  }
}

class Cookie : public Shell {};

// The cookie reaches the shell in its environment: it is never typed, so it
// shows up neither in the output nor in the shell's history.
TEST_F(Cookie, ReachesTheShellWithoutBeingTypedShownOrRemembered) {
  char history[] = "/tmp/vivar-history-XXXXXX";
  int fd = mkstemp(history);
  ASSERT_GE(fd, 0);
  close(fd);
  setenv("HISTFILE", history, 1);
  for (const char* shell : shells()) {
    SCOPED_TRACE(shell);
    truncate(history, 0);
    int index = open_shell(shell);
    // Everything the terminal reports from the start, the shell's own
    // bracketed-paste switch and first prompt included.
    auto pieces = wait_prompt(index);
    ASSERT_EQ(type(index, "echo \"length-${#VIVAR_COOKIE}\"\n"), 0);
    auto more = read_pieces_until(index, [](const Piece& p) { return p.ascii() == "length-18"; });
    pieces.insert(pieces.end(), more.begin(), more.end());
    ASSERT_EQ(pieces.back().ascii(), "length-18") << describe(pieces);
    ASSERT_EQ(type(index, "history -w 2>/dev/null; echo saved-$((1+1))\n"), 0);
    more = read_pieces_until(index, [](const Piece& p) { return p.ascii() == "saved-2"; });
    pieces.insert(pieces.end(), more.begin(), more.end());
    std::string text = all_text(pieces);
    EXPECT_EQ(text.find("0123456789a"), std::string::npos) << text;
    EXPECT_EQ(text.find("VIVAR_COOKIE="), std::string::npos) << text;
    std::ifstream file(history);
    std::stringstream saved;
    saved << file.rdbuf();
    EXPECT_EQ(saved.str().find("VIVAR_COOKIE="), std::string::npos) << saved.str();
    vivar_close(index);
  }
  unsetenv("HISTFILE");
  unlink(history);
}

TEST_F(Cookie, EnclosingSessionsCookieIsNotPassedOn) {
  setenv("VIVAR_COOKIE", "vornix=fffffffffff", 1);
  char* argv[] = {arg("/bin/sh"), arg("-c"), arg("echo \"[$VIVAR_COOKIE]\""), nullptr};
  int index = open_terminal(argv, 0, nullptr, VIVAR_SHELL_UNKNOWN);
  auto pieces = read_pieces_until(index, [](const Piece& p) { return p.ascii().find('[') == 0; });
  unsetenv("VIVAR_COOKIE");
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.back().ascii(), "[]") << describe(pieces);
}

class Secret : public Shell {
 protected:
  // Types `command`, waits until the program reads with echo off, types
  // the secret and returns everything reported until `done` appears.
  std::vector<Piece> answer(int index, const std::string& command, const std::string& done) {
    // A first command makes sure the shell has finished starting up.
    EXPECT_EQ(type(index, "echo rea$((1+1))dy\n"), 0);
    read_pieces_until(index, [](const Piece& p) { return p.ascii() == "rea2dy"; });
    wait_prompt(index);
    EXPECT_EQ(type(index, command), 0);
    // The prompt is written once the program reads with echo off.
    std::vector<Piece> pieces = read_pieces_until(index, [&](const Piece& p) {
      return p.ascii().find("assword") != std::string::npos && vivar_input_hidden(index) == 1;
    });
    EXPECT_EQ(vivar_input_hidden(index), 1) << describe(pieces);
    for (const char* key : {"hun", "ter2", "\r"}) {
      EXPECT_EQ(type(index, key), 0);
      auto more = read_pieces_until(index, [](const Piece&) { return true; }, 1000);
      pieces.insert(pieces.end(), more.begin(), more.end());
    }
    auto more = read_pieces_until(index, [&](const Piece& p) { return p.ascii() == done; });
    pieces.insert(pieces.end(), more.begin(), more.end());
    return pieces;
  }
};

TEST_F(Secret, WhatIsTypedWithEchoOffIsNeitherShownNorReported) {
  struct Case {
    const char* shell;
    const char* command;
  } cases[] = {
      {"/bin/bash", "read -s -p 'Password: ' pw; echo; echo \"got-${#pw}\"\n"},
      {"/bin/sh",
       "stty -echo; printf '[sudo] password for x: '; read pw; stty echo; echo; "
       "echo \"got-${#pw}\"\n"},
  };
  for (const Case& c : cases) {
    if (access(c.shell, X_OK) != 0) continue;
    SCOPED_TRACE(c.shell);
    int index = ready_shell(c.shell);
    auto pieces = answer(index, c.command, "got-7");
    ASSERT_FALSE(pieces.empty());
    EXPECT_EQ(pieces.back().ascii(), "got-7") << describe(pieces);
    std::string text = all_text(pieces);
    EXPECT_EQ(text.find("hun"), std::string::npos) << text;
    EXPECT_EQ(text.find("ter2"), std::string::npos) << text;
    EXPECT_NE(text.find("assword"), std::string::npos) << "the prompt itself is shown";
    vivar_close(index);
  }
}

}  // namespace
