// Moves every address and offset of the file that lies behind the hole:
// symbol values, the word of the global offset table that holds _DYNAMIC,
// the dynamic section with the relocation tables it names, and the section,
// program and ELF headers. Reads come from the headers as they were before
// any rewrite (the ElfLayout snapshot).
#pragma once

#include <cstdint>
#include <memory>

#include "dynamic_sections.h"
#include "elf_image.h"
#include "elf_layout.h"
#include "hole.h"
#include "messages.h"

namespace strgc {

class Remapper {
 public:
  Remapper(ElfImage& image, const ElfLayout& layout, const DynamicSections& dyn, const Hole& hole,
           Messages& messages);

  void symbols(const Section& table);
  void global_offset_table();
  void dynamic_section(uint32_t new_strsz);
  void section_headers();
  void program_headers();
  void elf_header();

 private:
  // Applies the address rule to the word at `offset`, at most once per word:
  // the same word can be reached through several paths (a GOT slot that is
  // also a relocation target, a PLT table inside the main relocation table).
  void remap_word(uint64_t offset);
  void relocation_target(uint32_t r_offset, bool quiet_without_file_data);
  void relocations(uint32_t addr, uint32_t size, uint32_t entsize, bool rela);
  void relocation_entry(uint64_t entry, bool rela);
  void packed_relocations(uint32_t addr, uint32_t size, uint32_t entsize);
  uint32_t table_offset(uint32_t addr, uint32_t size, const char* what) const;

  ElfImage& image_;
  const ElfLayout& layout_;
  const DynamicSections& dyn_;
  const Hole& hole_;
  Messages& messages_;
  // One bit per file offset, allocated zeroed and lazily by the system so
  // that only the pages around remapped words are ever touched.
  std::unique_ptr<uint64_t[], void (*)(void*)> remapped_;
};

}  // namespace strgc
