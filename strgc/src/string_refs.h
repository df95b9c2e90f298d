// Every field of the file that holds an index into the dynamic string table:
// symbol names, the string-valued dynamic tags and the names in the symbol
// version records. Collecting and rewriting both walk this one list, so they
// always agree on the places.
#pragma once

#include <cstdint>
#include <vector>

#include "dynamic_sections.h"
#include "elf_image.h"

namespace strgc {

// File offsets of the 32-bit index fields, sorted and each listed once (a
// field reached twice through overlapping records is rewritten once).
std::vector<uint32_t> find_string_refs(const ElfImage& image, const DynamicSections& dyn);

// Whether the dynamic tag's value is an index into the dynamic string table.
bool is_string_tag(uint32_t tag);

}  // namespace strgc
