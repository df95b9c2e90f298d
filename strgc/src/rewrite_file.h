// Runs the collector on a file: every change is made on a private copy, and
// the file is replaced by the result only once the whole rewrite has
// succeeded.
#pragma once

#include <cstdio>

namespace strgc {

// Returns the process exit status (0 rewritten or nothing to do, 1 error)
// and prints every message to `err`.
int rewrite_file(const char* path, FILE* err);

}  // namespace strgc
