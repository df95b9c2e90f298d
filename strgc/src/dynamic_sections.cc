/*
 * Locates the sections needed for the rewrite and refuses layouts that the collector does not
 * handle. Sections are found by type, except for the string table, which is reached through the
 * symbol table's link. The dynamic entries are counted before any tag is looked up, because
 * dynamic_value scans only that many. The resulting pointers refer to entries owned by the
 * ElfLayout, which must outlive them.
 */
#include "dynamic_sections.h"

#include "elf_constants.h"
#include "elf_error.h"

namespace strgc {

using namespace elf;

namespace {

uint32_t count_dynamic_entries(const ElfImage& image, const Section& dynamic) {
  // A partial entry at the end is ignored: 44 bytes give 5 slots of 8 bytes.
  uint32_t slots = dynamic.size / kDynSize;
  for (uint32_t i = 0; i < slots; ++i) {
    // The terminator is not counted, so an index below the result always names a real entry.
    if (image.u32(uint64_t{dynamic.offset} + uint64_t{i} * kDynSize) == kDtNull) return i;
  }
  throw ElfError("Corrupt ELF file: the dynamic section has no DT_NULL entry");
}

}  // namespace

DynamicSections find_dynamic_sections(const ElfImage& image, const ElfLayout& layout) {
  DynamicSections dyn;
  dyn.dynamic = layout.section_by_type(kShtDynamic);
  if (dyn.dynamic == nullptr) throw ElfError("No dynamic section found");
  dyn.dynsym = layout.section_by_type(kShtDynsym);
  if (dyn.dynsym == nullptr) throw ElfError("No dynamic symbol table found");
  // Larger entries are accepted; only ones too short to hold all symbol fields are refused.
  if (dyn.dynsym->entsize < kSymSize) {
    throw ElfError(format_message("Corrupt ELF file: dynamic symbol entry size %u is too small",
                                  dyn.dynsym->entsize));
  }
  dyn.dynstr = layout.section_by_index(dyn.dynsym->link);
  // Link 0 needs its own test, since section_by_index(0) returns the reserved first section rather
  // than null when a section table exists.
  if (dyn.dynsym->link == 0 || dyn.dynstr == nullptr) {
    throw ElfError("Corrupt ELF file: the dynamic symbol table links to no string table");
  }
  if (dyn.dynstr->type != kShtStrtab || dyn.dynstr->size == 0) {
    throw ElfError("No dynamic string table found");
  }
  // The hole that is cut out of the table moves addresses and offsets by the
  // same rule, which is only right where the two coincide.
  if (dyn.dynstr->addr != dyn.dynstr->offset) {
    throw ElfError(format_message(
        "The dynamic string table's address 0x%x differs from its file offset 0x%x; not supported",
        dyn.dynstr->addr, dyn.dynstr->offset));
  }
  dyn.symtab = layout.section_by_type(kShtSymtab);
  // The static symbol table is optional, but if present it must meet the same minimum as the
  // dynamic one.
  if (dyn.symtab != nullptr && dyn.symtab->entsize < kSymSize) {
    throw ElfError(
        format_message("Corrupt ELF file: symbol entry size %u is too small", dyn.symtab->entsize));
  }
  dyn.verdef = layout.section_by_type(kShtGnuVerdef);
  dyn.verneed = layout.section_by_type(kShtGnuVerneed);
  dyn.dynamic_entries = count_dynamic_entries(image, *dyn.dynamic);

  uint32_t strtab = dynamic_value(image, dyn, kDtStrtab);
  // The section headers and the dynamic section describe the table separately. They must agree, or
  // the rewrite would shrink a table other than the one the loader uses.
  if (strtab != dyn.dynstr->addr) {
    throw ElfError(format_message(
        "DT_STRTAB (0x%x) is not the dynamic symbol table's string table (0x%x); not supported",
        strtab, dyn.dynstr->addr));
  }
  return dyn;
}

uint32_t dynamic_value(const ElfImage& image, const DynamicSections& dyn, uint32_t tag) {
  for (uint32_t i = 0; i < dyn.dynamic_entries; ++i) {
    // The tag is the first word of an entry and its value the second. A result of 0 can mean an
    // absent tag or a stored zero, and for a tag that may repeat, such as DT_NEEDED, only the
    // first value is returned.
    if (image.u32(dyn.dyn_entry(i)) == tag) return image.u32(dyn.dyn_entry(i) + 4);
  }
  return 0;
}

}  // namespace strgc
