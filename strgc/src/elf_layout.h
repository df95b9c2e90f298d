// The ELF header, section headers and program headers of a file, read once
// and validated against the file's size. Everything the collector plans is
// based on this snapshot of the headers as they were before any rewrite.
#pragma once

#include <cstdint>
#include <vector>

#include "elf_image.h"

namespace strgc {

struct Section {
  uint32_t index = 0;
  uint64_t header = 0;  // file offset of the section header
  uint32_t name = 0, type = 0, flags = 0, addr = 0, offset = 0, size = 0, link = 0, info = 0,
           addralign = 0, entsize = 0;

  bool allocated() const;
  bool has_file_data() const;  // not SHT_NOBITS
};

struct Segment {
  uint64_t header = 0;  // file offset of the program header
  uint32_t type = 0, offset = 0, vaddr = 0, paddr = 0, filesz = 0, memsz = 0, flags = 0, align = 0;
};

enum class AddressLookup { kFound, kNoFileData, kNotCovered };

class ElfLayout {
 public:
  // Checks the identification and header in the order the messages are
  // documented, sets the image's byte order and reads all headers.
  explicit ElfLayout(ElfImage& image);

  uint16_t machine() const { return machine_; }
  uint32_t entry() const { return entry_; }
  uint32_t phoff() const { return phoff_; }
  uint32_t shoff() const { return shoff_; }
  uint32_t phnum() const { return static_cast<uint32_t>(segments_.size()); }
  uint32_t shnum() const { return static_cast<uint32_t>(sections_.size()); }
  uint16_t phentsize() const { return phentsize_; }
  uint16_t shentsize() const { return shentsize_; }

  const std::vector<Section>& sections() const { return sections_; }
  const std::vector<Segment>& segments() const { return segments_; }

  const Section* section_by_index(uint32_t index) const;
  const Section* section_by_type(uint32_t type) const;
  const Section* section_by_name(const char* name) const;

  // Finds the file offset of the `length` bytes at `addr`, using only the
  // allocated sections that hold file data (a word in .bss has no bytes).
  AddressLookup address_to_offset(uint32_t addr, uint32_t length, uint32_t* offset) const;

 private:
  void read_sections();
  void read_segments();

  const ElfImage& image_;
  uint16_t machine_ = 0;
  uint32_t entry_ = 0, phoff_ = 0, shoff_ = 0;
  uint16_t phentsize_ = 0, shentsize_ = 0;
  uint32_t shstrndx_ = 0;
  std::vector<Section> sections_;
  std::vector<Segment> segments_;
};

}  // namespace strgc
