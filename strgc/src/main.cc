// strgc <filename>: drops the unused strings of a 32-bit shared object's
// dynamic string table in place.
#include <csignal>
#include <cstdio>

#include "rewrite_file.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "Usage: %s <filename>\n", argc > 0 ? argv[0] : "strgc");
    return 1;
  }
  // A file size limit must end in a write error that is reported and cleaned
  // up, not in a signal that kills the run half way.
  std::signal(SIGXFSZ, SIG_IGN);
  return strgc::rewrite_file(argv[1], stderr);
}
