/*
 * Validates the ELF header and copies the section and program headers into vectors that serve the
 * later lookups. The constructor's order matters: the identification bytes are checked raw, they
 * set the image's byte order, and only then are wider fields read; the table positions and entry
 * sizes must be stored before the two table readers run. The copied entries are snapshots, so
 * rewriting headers in the image does not change what the lookups return. Pointers returned by
 * them are valid only while the layout lives.
 */
#include "elf_layout.h"

#include <cstring>

#include "elf_constants.h"
#include "elf_error.h"

namespace strgc {

using namespace elf;

bool Section::allocated() const {
  return (flags & kShfAlloc) != 0;
}
// A section such as .bss takes up addresses but no file bytes, so its offset and size say nothing
// about the file's contents.
bool Section::has_file_data() const {
  return type != kShtNobits;
}

ElfLayout::ElfLayout(ElfImage& image) : image_(image) {
  static const uint8_t kMagic[4] = {0x7f, 'E', 'L', 'F'};
  if (image.size() < 4 || std::memcmp(image.data(), kMagic, 4) != 0) {
    throw ElfError("Not an ELF file");
  }
  // Every header field read below lies within these 52 bytes.
  if (image.size() < kEhdrSize) throw ElfError("Truncated ELF file: shorter than its header");
  const uint8_t* ident = image.data();
  if (ident[kEiVersion] != kVersionCurrent) throw ElfError("Wrong ELF file version");
  if (ident[kEiClass] != kClass32) throw ElfError("Only 32bit ELF files supported");
  if (ident[kEiData] != kData2Lsb && ident[kEiData] != kData2Msb) {
    throw ElfError(format_message("Unknown ELF byte order %u", ident[kEiData]));
  }
  image.set_big_endian(ident[kEiData] == kData2Msb);
  machine_ = image.u16(kEMachine);
  if (machine_ != kEm386 && machine_ != kEmPpc) {
    throw ElfError("Unsupported architecture. Supported are: x86, ppc");
  }
  if (image.u16(kEType) != kEtDyn) throw ElfError("Not an ELF shared object");
  entry_ = image.u32(kEEntry);
  phoff_ = image.u32(kEPhoff);
  shoff_ = image.u32(kEShoff);
  phentsize_ = image.u16(kEPhentsize);
  shentsize_ = image.u16(kEShentsize);
  read_sections();
  read_segments();
}

void ElfLayout::read_sections() {
  uint32_t count = image_.u16(kEShnum);
  shstrndx_ = image_.u16(kEShstrndx);
  // A file without section headers is accepted here; the section list stays empty and lookups find
  // nothing.
  if (shoff_ == 0) return;
  if (shentsize_ < kShdrSize) {
    throw ElfError(
        format_message("Corrupt ELF file: section header size %u is too small", shentsize_));
  }
  // Extended numbering keeps the real count and name-table index in section 0.
  image_.require(shoff_, kShdrSize, "the section header table");
  if (count == 0) count = image_.u32(shoff_ + kShSize);
  if (shstrndx_ == kShnXindex) shstrndx_ = image_.u32(shoff_ + kShLink);
  // The product is formed in 64 bits: 0x08000000 headers of 40 bytes need 0x140000000 bytes, which
  // 32 bits would cut to 0x40000000. Passing this check also bounds the count by the file size
  // before memory is reserved.
  image_.require(shoff_, uint64_t{count} * shentsize_, "the section header table");
  sections_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    Section s;
    s.index = i;
    s.header = shoff_ + uint64_t{i} * shentsize_;
    s.name = image_.u32(s.header + kShName);
    s.type = image_.u32(s.header + kShType);
    s.flags = image_.u32(s.header + kShFlags);
    s.addr = image_.u32(s.header + kShAddr);
    s.offset = image_.u32(s.header + kShOffset);
    s.size = image_.u32(s.header + kShSize);
    s.link = image_.u32(s.header + kShLink);
    s.info = image_.u32(s.header + kShInfo);
    s.addralign = image_.u32(s.header + kShAddralign);
    s.entsize = image_.u32(s.header + kShEntsize);
    // Section 0 is exempt because its size and link may hold the extended count and name table
    // index instead of a range.
    if (i > 0 && s.has_file_data() && !image_.contains(s.offset, s.size)) {
      throw ElfError(format_message("Corrupt ELF file: section %u lies outside the file", i));
    }
    sections_.push_back(s);
  }
  // Index 0 means that the file has no section name table.
  if (shstrndx_ != 0 && shstrndx_ >= count) {
    throw ElfError(
        format_message("Corrupt ELF file: section name table index %u is out of range", shstrndx_));
  }
}

void ElfLayout::read_segments() {
  uint32_t count = image_.u16(kEPhnum);
  if (phoff_ == 0 || count == 0) return;
  if (phentsize_ < kPhdrSize) {
    throw ElfError(
        format_message("Corrupt ELF file: program header size %u is too small", phentsize_));
  }
  image_.require(phoff_, uint64_t{count} * phentsize_, "the program header table");
  segments_.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    Segment p;
    p.header = phoff_ + uint64_t{i} * phentsize_;
    p.type = image_.u32(p.header + kPType);
    p.offset = image_.u32(p.header + kPOffset);
    p.vaddr = image_.u32(p.header + kPVaddr);
    p.paddr = image_.u32(p.header + kPPaddr);
    p.filesz = image_.u32(p.header + kPFilesz);
    p.memsz = image_.u32(p.header + kPMemsz);
    p.flags = image_.u32(p.header + kPFlags);
    p.align = image_.u32(p.header + kPAlign);
    // A segment without file bytes, such as one that only carries flags, may have any offset.
    if (p.filesz > 0 && !image_.contains(p.offset, p.filesz)) {
      throw ElfError(format_message("Corrupt ELF file: segment %u lies outside the file", i));
    }
    segments_.push_back(p);
  }
}

const Section* ElfLayout::section_by_index(uint32_t index) const {
  // Index 0 yields the reserved first entry when there is one, so callers that take 0 as "none"
  // must test for it.
  return index < sections_.size() ? &sections_[index] : nullptr;
}

const Section* ElfLayout::section_by_type(uint32_t type) const {
  for (const Section& s : sections_) {
    // The first match wins, and the reserved entry is skipped whatever its type.
    if (s.index > 0 && s.type == type) return &s;
  }
  return nullptr;
}

const Section* ElfLayout::section_by_name(const char* name) const {
  const Section* names = section_by_index(shstrndx_);
  if (shstrndx_ == 0 || names == nullptr || !names->has_file_data()) return nullptr;
  // Without the NUL, ".dyn" would also match ".dynstr".
  size_t wanted = std::strlen(name) + 1;  // compare the terminating NUL too
  for (const Section& s : sections_) {
    // Names starting outside the table or too close to its end are passed over, which keeps the
    // comparison inside it. With a table of 100 bytes, a name at 95 leaves 5 bytes and cannot
    // match one that needs 8.
    if (s.index == 0 || s.name >= names->size || names->size - s.name < wanted) continue;
    if (std::memcmp(image_.data() + names->offset + s.name, name, wanted) == 0) return &s;
  }
  return nullptr;
}

// Translates through the first allocated section with file data that holds the whole range. For a
// section at address 0x2000 with offset 0x1000, address 0x2010 gives 0x1010. `offset` is written
// only when the result is kFound.
AddressLookup ElfLayout::address_to_offset(uint32_t addr, uint32_t length, uint32_t* offset) const {
  bool in_nobits = false;
  for (const Section& s : sections_) {
    // Subtracting after the lower bound test avoids adding address and size, which could wrap for
    // a section near the top of the address space.
    if (s.index == 0 || !s.allocated() || addr < s.addr || addr - s.addr >= s.size) continue;
    if (!s.has_file_data()) {
      in_nobits = true;
      // The search goes on because a section with file data may cover the same address, as happens
      // with .tbss and the section after it.
      continue;
    }
    // A range that starts inside but runs past the end is no match: 4 bytes at 0xfe of a
    // 0x100-byte section have only 2 left.
    if (s.size - (addr - s.addr) < length) continue;
    *offset = addr - s.addr + s.offset;
    return AddressLookup::kFound;
  }
  return in_nobits ? AddressLookup::kNoFileData : AddressLookup::kNotCovered;
}

}  // namespace strgc
