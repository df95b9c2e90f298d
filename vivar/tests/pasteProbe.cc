// A program for the paste tests: it reads its terminal raw and reports every
// byte it receives as hexadecimal, so that a test sees exactly what a paste
// delivered.
//
//   pasteProbe BEFORE [AFTER]
//
// Writes BEFORE (mode sequences), and when AFTER is given waits for one key
// before writing it, so that a sequence can arrive in two reads. Then writes
// READY and reports what it reads, at most 32 bytes a line, until ^D, which
// it answers with END before it ends.
#include <stdio.h>
#include <string.h>
#include <termios.h>
#include <unistd.h>

namespace {

void put(const char* text) {
  size_t left = strlen(text);
  while (left > 0) {
    ssize_t n = write(STDOUT_FILENO, text, left);
    if (n <= 0) return;
    text += n;
    left -= static_cast<size_t>(n);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    fprintf(stderr, "usage: pasteProbe BEFORE [AFTER]\n");
    return 2;
  }
  struct termios modes;
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return 1;
  cfmakeraw(&modes);
  if (tcsetattr(STDIN_FILENO, TCSANOW, &modes) != 0) return 1;
  put(argv[1]);
  unsigned char buf[32];
  if (argc > 2) {
    if (read(STDIN_FILENO, buf, 1) != 1) return 1;
    put(argv[2]);
  }
  put("READY\r\n");
  for (;;) {
    ssize_t n = read(STDIN_FILENO, buf, sizeof buf);
    if (n <= 0) return 1;
    char line[2 * sizeof buf + 3];
    int at = 0;
    bool end = false;
    for (ssize_t i = 0; i < n && !end; ++i) {
      if (buf[i] == 0x04)
        end = true;
      else
        at += snprintf(line + at, sizeof line - at, "%02x", buf[i]);
    }
    if (at > 0) {
      snprintf(line + at, sizeof line - at, "\r\n");
      put(line);
    }
    if (end) {
      put("END\r\n");
      return 0;
    }
  }
}
