// Throughput of vivar_read in line mode against the physical limit (the same
// program's output read straight from a pseudo-terminal, no interpretation)
// and against a reference terminal emulator fed from the same kind of
// pseudo-terminal; and the time from a keystroke to its echo.
#include <errno.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <vterm.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "vivar/ptystream.h"
#include "vivar/vivar.h"

namespace {

using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
  return std::chrono::duration<double>(Clock::now() - start).count();
}

// Only drain_pty fills in bytes. line_mode leaves it at 0, which is why report takes the size from
// the raw run.
struct Result {
  double seconds = 0;
  long bytes = 0;
};

// Reads the master until the child's output ends, handing every block to `sink`.
template <typename Sink>
Result drain_pty(std::vector<const char*> argv, Sink sink) {
  // The vector is a copy, so the null that ends an argument list can be added without changing the
  // caller's.
  argv.push_back(nullptr);
  PTY pty;
  char* env[] = {const_cast<char*>("TERM=dumb"), nullptr};
  Result r;
  // Started before the child is, so process start counts in each of the three variants.
  auto start = Clock::now();
  if (pty_create_env(&pty, const_cast<char* const*>(argv.data()), 24, 80, 0, 0, -1, 1, 0, 0, 0,
                     env) != 0)
    return r;
  std::vector<char> buf(65536);
  for (;;) {
    struct pollfd p = {pty.ptyFD, POLLIN, 0};
    // Five seconds of silence or a poll error ends the reading, just as the end of the output
    // does.
    if (poll(&p, 1, 5000) <= 0) break;
    ssize_t n = read(pty.ptyFD, buf.data(), buf.size());
    if (n > 0) {
      r.bytes += n;
      sink(buf.data(), n);
    } else if (n == 0 || errno != EAGAIN) {
      // On Linux, reading the master after the child's side has closed fails with EIO and ends
      // here. EAGAIN only means nothing was there yet, so the loop polls again.
      break;
    }
  }
  r.seconds = seconds_since(start);
  pty_close(&pty);
  return r;
}

// An empty sink leaves just the cost of the child, the pseudo-terminal and the copy into the
// buffer.
Result raw_pty(const std::vector<const char*>& argv) {
  return drain_pty(argv, [](const char*, ssize_t) {});
}

// Obtaining the screen makes libvterm keep a grid of cells besides parsing the bytes. Setup and
// vterm_free fall outside the time, which drain_pty takes itself.
Result reference_emulator(const std::vector<const char*>& argv) {
  VTerm* vt = vterm_new(24, 80);
  vterm_set_utf8(vt, 1);
  VTermScreen* screen = vterm_obtain_screen(vt);
  vterm_screen_reset(screen, 1);
  Result r = drain_pty(argv, [vt](const char* data, ssize_t n) { vterm_input_write(vt, data, n); });
  vterm_free(vt);
  return r;
}

// Runs the program through vivar_read and counts the reads that finish a line. The clock covers
// vivar_open but not vivar_new or vivar_delete.
Result line_mode(std::vector<const char*> argv, long* lines) {
  const UNICHAR prompts[] = {'#', '$', '%', '>', '?', 0};
  argv.push_back(nullptr);
  Result r;
  int index = vivar_new();
  auto start = Clock::now();
  if (vivar_open(index, const_cast<char* const*>(argv.data()), nullptr, nullptr, prompts, 0,
                 VIVAR_SHELL_UNKNOWN, 24, 80, 0, 0, nullptr, nullptr) != 0)
    return r;
  static UNICHAR buf[4096];
  static unsigned short style[4096];
  *lines = 0;
  for (;;) {
    int ops, vals, row, col, crow, ccol;
    int n = vivar_read(index, 5000, buf, 4096, style, &ops, &vals, &row, &col, &crow, &ccol);
    if (n < 0 && n != -3) break;
    if (ops & VIVAR_OP_NEWLINE) ++*lines;
  }
  r.seconds = seconds_since(start);
  vivar_delete(index);
  return r;
}

// Median time from vivar_write of one typed character to the read that
// returns the input line with it.
double keystroke_to_echo_us(int samples) {
  const UNICHAR prompts[] = {'#', '$', '%', '>', '?', 0};
  char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-i"), nullptr};
  int index = vivar_new();
  if (vivar_open(index, argv, nullptr, nullptr, prompts, 0, -1, 24, 80, 0, 0, nullptr, nullptr) !=
      0)
    return -1;
  UNICHAR buf[4096];
  unsigned short style[4096];
  int ops, vals, row, col, crow, ccol;
  // Let the shell come up and take its init command.
  auto until = Clock::now() + std::chrono::seconds(2);
  // Reads until the time is up, not until the first quiet moment, so late startup output does not
  // land in a timed read.
  while (Clock::now() < until)
    vivar_read(index, 50, buf, 4096, style, &ops, &vals, &row, &col, &crow, &ccol);
  // Ctrl-U, the usual line-kill character. It empties the input line, and the read after it takes
  // up the reply before timing begins.
  const UNICHAR kill = 0x15;
  vivar_write(index, &kill, 1, VIVAR_WRITE_PLAIN_INPUT);
  vivar_read(index, 100, buf, 4096, style, &ops, &vals, &row, &col, &crow, &ccol);
  std::vector<double> times;
  for (int i = 0; i < samples; ++i) {
    // Empties the line at i = 199, 399 and so on, so it never holds more than 200 typed
    // characters. This happens before the clock starts and is not part of the sample.
    if (i % 200 == 199) {
      vivar_write(index, &kill, 1, VIVAR_WRITE_PLAIN_INPUT);
      vivar_read(index, 100, buf, 4096, style, &ops, &vals, &row, &col, &crow, &ccol);
    }
    const UNICHAR key = 'a';
    auto start = Clock::now();
    vivar_write(index, &key, 1, VIVAR_WRITE_PLAIN_INPUT);
    // Reads that bring something other than the input line are passed over. After 100 tries the
    // time is recorded as it stands, so a missing echo gives a long sample and not an endless
    // loop.
    for (int tries = 0; tries < 100; ++tries) {
      vivar_read(index, 100, buf, 4096, style, &ops, &vals, &row, &col, &crow, &ccol);
      if (ops & VIVAR_OP_INPUT) break;
    }
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  vivar_delete(index);
  std::sort(times.begin(), times.end());
  // With 2000 samples this is index 1000, the upper of the two middle values. At least one sample
  // is required.
  return times[times.size() / 2];
}

// Median time from vivar_write of one typed character to the read that
// returns the input line with it, while `yes` floods the terminal.
double keystroke_to_echo_under_flood_us(int samples) {
  const UNICHAR prompts[] = {'#', '$', '%', '>', '?', 0};
  char* argv[] = {const_cast<char*>("/bin/sh"), const_cast<char*>("-i"), nullptr};
  int index = vivar_new();
  if (vivar_open(index, argv, nullptr, nullptr, prompts, 0, -1, 24, 80, 0, 0, nullptr, nullptr) !=
      0)
    return -1;
  UNICHAR buf[4096];
  unsigned short style[4096];
  int ops, vals, row, col, crow, ccol;
  auto until = Clock::now() + std::chrono::seconds(1);
  while (Clock::now() < until)
    vivar_read(index, 50, buf, 4096, style, &ops, &vals, &row, &col, &crow, &ccol);
  const UNICHAR command[] = {'y', 'e', 's', '\n'};
  vivar_write(index, command, 4, VIVAR_WRITE_PLAIN_INPUT);
  // The flood is on once lines of it arrive.
  for (int lines = 0; lines < 1000;) {
    // Waits for 1000 finished lines, so that the echo of the command or a prompt alone is not
    // taken for the flood; a negative result gives up waiting.
    if (vivar_read(index, 1000, buf, 4096, style, &ops, &vals, &row, &col, &crow, &ccol) < 0) break;
    if (ops & VIVAR_OP_NEWLINE) ++lines;
  }
  const UNICHAR kill = 0x15, interrupt = 0x03, key = 'a';
  std::vector<double> times;
  for (int i = 0; i < samples; ++i) {
    // No read follows directly here, because the 50 reads below also take up the reply to the kill
    // character.
    if (i % 200 == 199) vivar_write(index, &kill, 1, VIVAR_WRITE_PLAIN_INPUT);
    // Flood output between the keys.
    for (int k = 0; k < 50; ++k)
      vivar_read(index, 100, buf, 4096, style, &ops, &vals, &row, &col, &crow, &ccol);
    auto start = Clock::now();
    vivar_write(index, &key, 1, VIVAR_WRITE_PLAIN_INPUT);
    // Allows ten times as many reads as the quiet test, since flood lines may be returned ahead of
    // the input line.
    for (int tries = 0; tries < 1000; ++tries) {
      vivar_read(index, 100, buf, 4096, style, &ops, &vals, &row, &col, &crow, &ccol);
      if (ops & VIVAR_OP_INPUT) break;
    }
    times.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
  }
  // Ctrl-C interrupts yes before the terminal is deleted.
  vivar_write(index, &interrupt, 1, VIVAR_WRITE_PLAIN_INPUT);
  vivar_delete(index);
  std::sort(times.begin(), times.end());
  return times[times.size() / 2];
}

// Returns the path of a new file, which the caller has to unlink.
std::string make_utf8_file() {
  char path[] = "/tmp/vivar-bench-XXXXXX";
  int fd = mkstemp(path);
  std::string line;
  // Two- and three-byte characters, one column each.
  const char* words[] = {"\xd0\x9f\xd1\x80\xd0\xb8\xd0\xb2\xd0\xb5\xd1\x82",
                         "\xce\xba\xce\xb1\xce\xbb\xce\xb7\xce\xbc\xce\xad\xcf\x81\xce\xb1",
                         "\xe2\x82\xac\xe2\x82\xac", "caf\xc3\xa9"};
  // Takes words 0, 1, 2, 3, 0, 1, which are 12 + 16 + 6 + 5 + 12 + 16 = 67 bytes; six spaces and
  // the newline make 74. The line fills 40 columns, so it does not wrap at 80.
  for (int i = 0; i < 6; ++i) line += std::string(words[i % 4]) + " ";
  line += "\n";
  std::string block;
  // A block is 1000 lines or 74000 bytes, and 200 blocks give 14.8 MB. A short write ends the file
  // early.
  for (int i = 0; i < 1000; ++i) block += line;
  for (int i = 0; i < 200; ++i)
    if (write(fd, block.data(), block.size()) != static_cast<ssize_t>(block.size())) break;
  close(fd);
  return path;
}

// Best of a few runs of each, taken in turns: the machine is shared, and
// the fastest run is the one least disturbed by others.
void report(const char* name, std::vector<const char*> argv, int runs = 3) {
  long lines = 0;
  Result raw, ours, ref;
  // Larger than any real run, so the first run of each replaces it.
  raw.seconds = ours.seconds = ref.seconds = 1e9;
  for (int i = 0; i < runs; ++i) {
    Result a = raw_pty(argv);
    Result b = line_mode(argv, &lines);
    Result c = reference_emulator(argv);
    if (a.seconds < raw.seconds) raw = a;
    if (b.seconds < ours.seconds) ours = b;
    if (c.seconds < ref.seconds) ref = c;
  }
  // Speeds for all three use the bytes of the fastest raw run. The line count comes from the last
  // line_mode run, not the fastest.
  double mb = raw.bytes / 1e6;
  printf("%s (%.1f MB, %ld lines), best of %d\n", name, mb, lines, runs);
  printf("  raw pseudo-terminal   %7.3f s  %7.1f MB/s\n", raw.seconds, mb / raw.seconds);
  // With equal bytes the ratio of speeds is the inverse ratio of times: 0.7 s raw against 1.0 s
  // here gives 0.70.
  printf("  vivar_read line mode  %7.3f s  %7.1f MB/s  ratio to raw %.2f (target 0.70)\n",
         ours.seconds, mb / ours.seconds, raw.seconds / ours.seconds);
  printf("  reference emulator    %7.3f s  %7.1f MB/s  vivar_read speed / reference %.2f\n",
         ref.seconds, mb / ref.seconds, ref.seconds / ours.seconds);
}

}  // namespace

int main() {
  vivar_init(0);
  report("seq 1 2000000", {"seq", "1", "2000000"});
  // Must stay alive through report, whose argument list holds a pointer into this string.
  std::string file = make_utf8_file();
  report("multibyte UTF-8 file", {"cat", file.c_str()});
  unlink(file.c_str());
  printf("keystroke to echo: median %.1f us (target under 100 us)\n", keystroke_to_echo_us(2000));
  printf("keystroke to echo while yes floods: median %.1f us (target under 1000 us)\n",
         keystroke_to_echo_under_flood_us(1000));
  return 0;
}
