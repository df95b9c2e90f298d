// Compares what readelf shows of a library before and after strgc: every
// address and file offset behind the cut must have moved down by exactly the
// cut's length, and everything else must read the same.
#pragma once

#include <cstdint>
#include <string>

namespace strgc_test {

// What readelf prints with `option` (and -W) for the library.
std::string readelf(const char* option, const std::string& library);

// File offset and size of the section called `name`, both 0 without one.
struct SectionPlace {
  uint32_t offset = 0, size = 0;
};
SectionPlace find_section(const std::string& library, const std::string& name);

struct Move {
  uint32_t threshold = 0;  // addresses and offsets from here on move
  uint32_t len = 0;
  uint32_t operator()(uint32_t value) const {
    return value == 0 || value < threshold ? value : value - len;
  }
};

// Each returns an empty string when the two outputs agree, else a description
// of the first difference.
std::string compare_dynamic(const std::string& before, const std::string& after, const Move& move,
                            uint32_t* new_strsz);
std::string compare_dyn_syms(const std::string& before, const std::string& after, const Move& move);
std::string compare_relocs(const std::string& before, const std::string& after, const Move& move,
                           const std::string& dyn_syms_before);
std::string compare_versions(const std::string& before, const std::string& after, const Move& move);

}  // namespace strgc_test
