// Makes unused dynamic strings in a real library, as a library whose users
// no longer need part of its interface would have: the names of exported
// symbols that nothing in a given set of objects uses are cleared, leaving
// their strings unreferenced. The cleared symbols can no longer be found by
// name, so only symbols that no object of the set looks up may go.
#pragma once

#include <cstddef>
#include <set>
#include <string>
#include <vector>

namespace strgc_test {

// The names that the dynamic symbol tables of `objects` import (undefined
// symbols), read from the files.
std::set<std::string> imported_names(const std::vector<std::string>& objects);

// Clears, in the library held in `bytes`, the name of every exported symbol
// that is not in `keep`, that no relocation of the library refers to, and
// that is not part of glibc's private interface (GLIBC_PRIVATE, which the
// loader and libc look up by name). Returns how many names were cleared.
size_t clear_unused_export_names(std::string* bytes, const std::set<std::string>& keep);

}  // namespace strgc_test
