/*
 * Runs readelf on a library and compares two of its listings, taken before and after a cut, as
 * text. Each comparison hands both listings to one line-by-line walk together with a check that
 * picks out the rows holding addresses or file offsets. Those columns must equal the old value put
 * through the Move, while the other columns and the rows no check knows must be identical. The
 * first difference ends the walk and comes back as a message, so an empty string means agreement.
 * The relocation comparison also needs the old symbol listing, because relocation rows do not tell
 * which symbol values are not addresses.
 */
#include "readelf_compare.h"

#include <functional>
#include <regex>
#include <set>
#include <stdexcept>
#include <sstream>
#include <vector>

#include "test_support.h"

namespace strgc_test {

namespace {

// Empty lines are kept, so equal indexes in two listings stand for the same row.
std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) lines.push_back(line);
  return lines;
}

// Accepts digits with or without a leading 0x, as readelf prints both forms. Text that does not
// start with a hex number makes std::stoul throw.
uint32_t hex(const std::string& s) {
  return static_cast<uint32_t>(std::stoul(s, nullptr, 16));
}

std::string difference(const std::string& a, const std::string& b, const std::string& why) {
  return why + "\n  before: " + a + "\n  after:  " + b;
}

// Walks both outputs line by line. `check` compares one pair and returns a
// non-empty message for a difference; lines it does not know must be equal.
using LineCheck = std::function<bool(const std::string&, const std::string&, std::string*)>;

std::string walk(const std::string& before, const std::string& after, const LineCheck& check) {
  std::vector<std::string> a = lines_of(before), b = lines_of(after);
  // Checked first because the loop below uses one index for both listings.
  if (a.size() != b.size()) {
    return "line counts differ: " + std::to_string(a.size()) + " vs " + std::to_string(b.size());
  }
  for (size_t i = 0; i < a.size(); ++i) {
    std::string problem;
    // A true result means the check knew the pair and has judged it, with an empty problem for a
    // match. Only pairs it did not know fall through to the plain comparison.
    if (check(a[i], b[i], &problem)) {
      if (!problem.empty()) return problem;
    } else if (a[i] != b[i]) {
      return difference(a[i], b[i], "lines differ");
    }
  }
  return "";
}

// With a threshold of 0x1000 and a length of 0x200, 1500 must have become 1300, while 0800 and 0
// must read the same.
bool moved(const std::string& a, const std::string& b, const Move& move) {
  return move(hex(a)) == hex(b);
}

std::vector<std::string> tokens(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> result;
  std::string t;
  while (in >> t) result.push_back(t);
  return result;
}

}  // namespace

// -W keeps each entry on one line, which the row patterns here depend on. A failed readelf throws,
// so its empty output cannot pass for a match.
std::string readelf(const char* option, const std::string& library) {
  RunResult r = run({"readelf", option, "-W", library});
  if (r.status != 0) throw std::runtime_error("readelf " + std::string(option) + " failed: " + r.err);
  return r.out;
}

SectionPlace find_section(const std::string& library, const std::string& name) {
  // The bracket before the name and the blank behind it keep longer section names from matching.
  // The type and address columns are skipped to reach the offset and size.
  std::regex row("\\] " + name + "\\s+\\S+\\s+[0-9a-f]+ ([0-9a-f]+) ([0-9a-f]+)");
  std::string table = readelf("-S", library);
  std::smatch m;
  SectionPlace place;
  if (std::regex_search(table, m, row)) {
    place.offset = hex(m[1]);
    place.size = hex(m[2]);
  }
  return place;
}

// Strings such as needed library names are printed as text, not as table offsets, so they must
// read the same even where their place in the string table changed. `new_strsz` is written only
// when a DT_STRSZ row is reached, so the caller should set it beforehand.
std::string compare_dynamic(const std::string& before, const std::string& after, const Move& move,
                            uint32_t* new_strsz) {
  static const std::regex header(
      R"(Dynamic section at offset 0x([0-9a-f]+) contains (\d+) entries:)");
  static const std::regex entry(R"(^\s*0x([0-9a-f]+) \((\w+)\)\s+(.*)$)");
  // Tags whose value is an address. One that is absent here must keep its value exactly, as sizes
  // and counts do. A zero value passes, since Move leaves 0 alone.
  static const std::set<std::string> address_tags = {
      "INIT", "FINI",    "INIT_ARRAY", "FINI_ARRAY", "PREINIT_ARRAY", "GNU_HASH",
      "HASH", "STRTAB",  "SYMTAB",     "PLTGOT",     "JMPREL",        "REL",
      "RELA", "VERNEED", "VERSYM",     "VERDEF",     "PPC_GOT",       "DEBUG",
      "RELR"};
  return walk(before, after, [&](const std::string& a, const std::string& b, std::string* problem) {
    std::smatch ma, mb;
    if (std::regex_search(a, ma, header) && std::regex_search(b, mb, header)) {
      if (!moved(ma[1], mb[1], move) || ma[2] != mb[2])
        *problem = difference(a, b, "dynamic header");
      return true;
    }
    // If only one of the two lines is an entry, the walk compares them as plain text and reports
    // the difference.
    if (!std::regex_match(a, ma, entry) || !std::regex_match(b, mb, entry)) return false;
    if (ma[1] != mb[1]) {
      *problem = difference(a, b, "tags differ");
    } else if (ma[2] == "STRSZ") {
      // The size is printed in decimal with a unit behind it, and std::stoul stops at the blank.
      uint32_t old_size = std::stoul(ma[3]), new_size = std::stoul(mb[3]);
      *new_strsz = new_size;
      if (new_size >= old_size) *problem = difference(a, b, "DT_STRSZ did not shrink");
    } else if (address_tags.count(ma[2])) {
      if (!moved(ma[3], mb[3], move)) *problem = difference(a, b, "address tag not moved");
    } else if (ma[3] != mb[3]) {
      *problem = difference(a, b, "value differs");
    }
    return true;
  });
}

std::string compare_dyn_syms(const std::string& before, const std::string& after,
                             const Move& move) {
  static const std::regex row(R"(^\s*(\d+):\s+([0-9a-f]{8})\s+(.*)$)");
  return walk(before, after, [&](const std::string& a, const std::string& b, std::string* problem) {
    std::smatch ma, mb;
    if (!std::regex_match(a, ma, row) || !std::regex_match(b, mb, row)) return false;
    // The columns are size, type, binding, visibility, section index and name, so [1] is the type
    // and [4] the index. A symbol without a name still has the first five.
    std::vector<std::string> rest = tokens(ma[3]);
    // Absolute values and thread-local offsets are not addresses.
    bool fixed = rest.size() >= 5 && (rest[1] == "TLS" || rest[4] == "ABS");
    bool value_ok = fixed ? ma[2] == mb[2] : moved(ma[2], mb[2], move);
    if (ma[1] != mb[1] || !value_ok || ma[3] != mb[3])
      *problem = difference(a, b, "symbol differs");
    return true;
  });
}

std::string compare_relocs(const std::string& before, const std::string& after, const Move& move,
                           const std::string& dyn_syms_before) {
  static const std::regex header(
      R"(Relocation section '(.*)' at offset 0x([0-9a-f]+) contains (.*))");
  static const std::regex row(R"(^([0-9a-f]{8})\s+([0-9a-f]{8})\s+(\S+)(.*)$)");
  static const std::regex packed_row(R"(^([0-9a-f]{8})$)");
  static const std::regex sym_row(
      R"(^\s*\d+:\s+[0-9a-f]{8}\s+\d+\s+(\S+)\s+\S+\s+\S+\s+(\S+)\s+(\S+))");
  // Relocation rows show a symbol's value and name but not its type or section, so the names of
  // thread-local and absolute symbols are collected from the symbol listing first.
  std::set<std::string> fixed_symbols;
  for (const std::string& line : lines_of(dyn_syms_before)) {
    std::smatch m;
    if (std::regex_search(line, m, sym_row) && (m[1] == "TLS" || m[2] == "ABS")) {
      fixed_symbols.insert(m[3]);
    }
  }
  return walk(before, after, [&](const std::string& a, const std::string& b, std::string* problem) {
    std::smatch ma, mb;
    if (std::regex_search(a, ma, header) && std::regex_search(b, mb, header)) {
      if (ma[1] != mb[1] || !moved(ma[2], mb[2], move) || ma[3] != mb[3]) {
        *problem = difference(a, b, "relocation section header");
      }
      return true;
    }
    // A packed relative relocation is listed as its address alone.
    if (std::regex_match(a, ma, packed_row) && std::regex_match(b, mb, packed_row)) {
      if (!moved(ma[1], mb[1], move)) *problem = difference(a, b, "packed relocation address");
      return true;
    }
    if (!std::regex_match(a, ma, row) || !std::regex_match(b, mb, row)) return false;
    // The info column combines symbol index and type, so it must stay as it was although the place
    // being relocated moves.
    if (!moved(ma[1], mb[1], move) || ma[2] != mb[2] || ma[3] != mb[3]) {
      *problem = difference(a, b, "relocation offset, info or type");
      return true;
    }
    // What follows the type varies: nothing, a lone addend, or a symbol value and name with an
    // optional addend.
    std::vector<std::string> ta = tokens(ma[4]), tb = tokens(mb[4]);
    if (ta.size() != tb.size()) {
      *problem = difference(a, b, "relocation columns");
    } else if (ta.size() == 1) {
      // Only an addend: for relative relocations it is an address.
      bool relative = ma[3].str().find("RELATIVE") != std::string::npos;
      if (relative ? !moved(ta[0], tb[0], move) : ta[0] != tb[0]) {
        *problem = difference(a, b, "relocation addend");
      }
    } else if (!ta.empty()) {
      bool fixed = fixed_symbols.count(ta[1]) > 0;
      if (fixed ? ta[0] != tb[0] : !moved(ta[0], tb[0], move)) {
        *problem = difference(a, b, "relocation symbol value");
      }
      // Starts behind the symbol value, which was judged above, and stops at the first problem so
      // that an earlier message is not overwritten.
      for (size_t i = 1; i < ta.size() && problem->empty(); ++i) {
        if (ta[i] != tb[i]) *problem = difference(a, b, "relocation symbol or addend");
      }
    }
    return true;
  });
}

std::string compare_versions(const std::string& before, const std::string& after,
                             const Move& move) {
  static const std::regex where(R"(Addr: 0x([0-9a-f]+)\s+Offset: 0x([0-9a-f]+)\s+Link: (.*))");
  return walk(before, after, [&](const std::string& a, const std::string& b, std::string* problem) {
    std::smatch ma, mb;
    // Only the line that places a version section is matched. The version records listed below it
    // hold no moved addresses and must be equal as text.
    if (!std::regex_search(a, ma, where) || !std::regex_search(b, mb, where)) return false;
    if (!moved(ma[1], mb[1], move) || !moved(ma[2], mb[2], move) || ma[3] != mb[3]) {
      *problem = difference(a, b, "version section address or offset");
    }
    return true;
  });
}

}  // namespace strgc_test
