// make-unused-names <library> [<object>...]: clears, in place, the names of
// the library's exported symbols that none of the objects imports, so that
// strgc finds unused strings in a real library (benchmarks and manual runs).
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "test_support.h"
#include "unused_names.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "Usage: %s <library> [<object>...]\n", argv[0]);
    return 1;
  }
  try {
    std::vector<std::string> users(argv + 2, argv + argc);
    std::string bytes = strgc_test::read_file(argv[1]);
    size_t cleared =
        strgc_test::clear_unused_export_names(&bytes, strgc_test::imported_names(users));
    strgc_test::write_file(argv[1], bytes);
    std::printf("%zu\n", cleared);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s: %s\n", argv[1], e.what());
    return 1;
  }
  return 0;
}
