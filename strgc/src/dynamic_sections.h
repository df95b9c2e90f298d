// The sections the collector works on, found and checked once: the dynamic
// symbol table, its string table, the dynamic section and the optional
// symbol-version sections and static symbol table.
#pragma once

#include <cstdint>

#include "elf_image.h"
#include "elf_layout.h"

namespace strgc {

struct DynamicSections {
  const Section* dynamic = nullptr;
  const Section* dynsym = nullptr;
  const Section* dynstr = nullptr;
  const Section* symtab = nullptr;   // may be absent
  const Section* verdef = nullptr;   // may be absent
  const Section* verneed = nullptr;  // may be absent
  uint32_t dynamic_entries = 0;      // entries before the first DT_NULL

  // Offset of entry `i` of the dynamic section.
  uint64_t dyn_entry(uint32_t i) const { return uint64_t{dynamic->offset} + uint64_t{i} * 8; }
};

// Throws ElfError when a required section is missing or malformed.
DynamicSections find_dynamic_sections(const ElfImage& image, const ElfLayout& layout);

// The d_val of the first entry with `tag`, or 0.
uint32_t dynamic_value(const ElfImage& image, const DynamicSections& dyn, uint32_t tag);

}  // namespace strgc
