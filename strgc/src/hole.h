// Where the freed bytes are cut out of the file, and the rules by which
// offsets, sizes and addresses behind that stretch move down.
#pragma once

#include <cstdint>
#include <string>

#include "elf_image.h"
#include "elf_layout.h"

namespace strgc {

struct Hole {
  uint32_t index = 0;       // first byte cut out
  uint32_t end = 0;         // first byte after the cut
  uint32_t len = 0;         // end - index
  uint32_t addr_start = 0;  // addresses from here on move; equal to index

  // Offsets and addresses inside the cut (only empty things can sit there)
  // map to its start instead of wrapping below it.
  uint32_t offset(uint32_t off) const { return off < index ? off : off < end ? index : off - len; }
  uint32_t size(uint32_t off, uint32_t size) const {
    return off <= index && index - off < size ? size - len : size;
  }
  uint32_t address(uint32_t addr) const {
    if (addr == 0 || addr < addr_start) return addr;
    return addr - addr_start < len ? addr_start : addr - len;
  }
  uint32_t memsize(uint32_t addr, uint32_t size) const {
    return addr <= addr_start && addr_start - addr < size ? size - len : size;
  }
};

struct HolePlan {
  bool placed = false;
  Hole hole;
  // Why no hole could be placed; empty when the freed bytes are simply too
  // few for the smallest cut that keeps the layout intact.
  std::string reason;
};

// Places the longest cut that starts at or after `start` (the end of the new
// string table) and keeps every section aligned and every loadable segment
// on pages of its own, so the loader maps each page with the permissions it
// had. Throws ElfError for layouts the address rule cannot describe.
HolePlan plan_hole(const ElfImage& image, const ElfLayout& layout, uint32_t start);

}  // namespace strgc
