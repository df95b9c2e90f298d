#include "remap.h"

#include <glib.h>

#include "elf_constants.h"
#include "elf_error.h"
#include "packed_relocations.h"

namespace strgc {

using namespace elf;

namespace {

// Dynamic tags whose value is an address inside the object.
bool is_address_tag(uint32_t tag) {
  switch (tag) {
    case kDtPltgot:
    case kDtHash:
    case kDtStrtab:
    case kDtSymtab:
    case kDtInit:
    case kDtFini:
    case kDtDebug:
    case kDtInitArray:
    case kDtFiniArray:
    case kDtPreinitArray:
    case kDtSymtabShndx:
    case kDtGnuHash:
    case kDtTlsdescPlt:
    case kDtTlsdescGot:
    case kDtGnuConflict:
    case kDtGnuLiblist:
    case kDtPltpad:
    case kDtMovetab:
    case kDtSyminfo:
    case kDtVersym:
    case kDtVerdef:
    case kDtVerneed:
      return true;
    default:
      return false;
  }
}

}  // namespace

Remapper::Remapper(ElfImage& image, const ElfLayout& layout, const DynamicSections& dyn,
                   const Hole& hole, Messages& messages)
    : image_(image),
      layout_(layout),
      dyn_(dyn),
      hole_(hole),
      messages_(messages),
      remapped_(g_new0(uint64_t, image.size() / 64 + 1), g_free) {}

void Remapper::remap_word(uint64_t offset) {
  image_.require(offset, 4, "an address field");
  uint64_t bit = uint64_t{1} << (offset % 64);
  if (remapped_[offset / 64] & bit) return;
  remapped_[offset / 64] |= bit;
  image_.put_u32(offset, hole_.address(image_.u32(offset)));
}

void Remapper::symbols(const Section& table) {
  uint32_t count = table.size / table.entsize;
  for (uint32_t i = 0; i < count; ++i) {
    uint64_t sym = uint64_t{table.offset} + uint64_t{i} * table.entsize;
    uint16_t shndx = image_.u16(sym + kStShndx);
    // Absolute and common symbols hold no address of this object, and a TLS
    // symbol's value is an offset inside the thread-local block.
    if (shndx == kShnAbs || shndx == kShnCommon || (image_.u8(sym + kStInfo) & 0xf) == kSttTls) {
      continue;
    }
    remap_word(sym + kStValue);
  }
}

void Remapper::global_offset_table() {
  const Section* got = layout_.section_by_name(".got");
  if (got == nullptr) {
    messages_.add("Warning, no .got section");
  }
  // The link-time address of _DYNAMIC sits in the first word of .got.plt on
  // x86 (older linkers put it in .got). On PowerPC it is the word at
  // _GLOBAL_OFFSET_TABLE_: with the secure PLT that is DT_PPC_GOT, near the
  // end of .got, and with the old PLT the second word of .got. Only a word
  // that really holds that address is moved; any other word there is an
  // ordinary slot that relocations take care of. The loader reads this word
  // to find its own dynamic section before it is relocated.
  uint32_t dynamic_addr = dyn_.dynamic->addr;
  auto move_if_dynamic = [&](const Section* section, uint32_t slot) {
    if (section == nullptr || !section->has_file_data() || section->size < slot + 4) return;
    uint64_t word = uint64_t{section->offset} + slot;
    if (image_.u32(word) == dynamic_addr) remap_word(word);
  };
  if (layout_.machine() == kEmPpc) {
    uint32_t ppc_got = dynamic_value(image_, dyn_, kDtPpcGot);
    uint32_t word = 0;
    if (ppc_got != 0) {
      if (layout_.address_to_offset(ppc_got, 4, &word) == AddressLookup::kFound &&
          image_.u32(word) == dynamic_addr) {
        remap_word(word);
      }
    } else if (got != nullptr) {
      move_if_dynamic(got, got->entsize != 0 ? got->entsize : 4);
    }
  } else {
    move_if_dynamic(got, 0);
    move_if_dynamic(layout_.section_by_name(".got.plt"), 0);
  }
}

void Remapper::relocation_target(uint32_t r_offset, bool quiet_without_file_data) {
  uint32_t word = 0;
  switch (layout_.address_to_offset(r_offset, 4, &word)) {
    case AddressLookup::kFound:
      remap_word(word);
      return;
    case AddressLookup::kNoFileData:
      // A slot in .bss (the old PowerPC PLT) has no bytes in the file.
      if (quiet_without_file_data) return;
      break;
    case AddressLookup::kNotCovered:
      break;
  }
  messages_.add(format_message("Warning, unable to convert address %d (0x%x) to file offset",
                               static_cast<int>(r_offset), r_offset));
}

void Remapper::relocation_entry(uint64_t entry, bool rela) {
  uint32_t r_offset = image_.u32(entry + kROffset);
  uint32_t type = image_.u32(entry + kRInfo) & 0xff;
  if (layout_.machine() == kEm386) {
    if (type == kR386JmpSlot) {
      relocation_target(r_offset, true);
    } else if (type == kR386Relative || type == kR386Irelative) {
      // The base address is in the word for REL and in the addend for RELA.
      if (rela) {
        remap_word(entry + kRAddend);
      } else {
        relocation_target(r_offset, true);
      }
    }
  } else if (rela) {
    switch (type) {
      case kRPpcNone:
        return;
      case kRPpcRelative:
      case kRPpcIrelative:
        remap_word(entry + kRAddend);
        break;
      case kRPpcJmpSlot:
        // With the secure PLT the slot holds the address of its lazy-binding
        // stub, which the loader relocates by adding the load base.
        relocation_target(r_offset, true);
        break;
      case kRPpcAddr32:
      case kRPpcCopy:
      case kRPpcGlobDat:
      case kRPpcDtpmod32:
      case kRPpcTprel32:
      case kRPpcDtprel32:
        break;
      default:
        messages_.add(
            format_message("Warning, unhandled PPC relocation type %d", static_cast<int>(type)));
        break;
    }
  }
  // The place a relocation patches is an address of this object whatever its type.
  remap_word(entry + kROffset);
}

void Remapper::relocations(uint32_t addr, uint32_t size, uint32_t entsize, bool rela) {
  if (size == 0) return;
  uint32_t min_entsize = rela ? kRelaSize : kRelSize;
  if (entsize < min_entsize) {
    throw ElfError(
        format_message("Corrupt ELF file: relocation entry size %u is too small", entsize));
  }
  uint32_t table = table_offset(addr, size, "relocation table");
  for (uint32_t i = 0; i < size / entsize; ++i) {
    relocation_entry(uint64_t{table} + uint64_t{i} * entsize, rela);
  }
}

uint32_t Remapper::table_offset(uint32_t addr, uint32_t size, const char* what) const {
  // The table may run over several sections (.rela.dyn followed by
  // .rela.plt), so only its start is looked up and the rest checked against the file.
  uint32_t table = 0;
  if (layout_.address_to_offset(addr, 1, &table) != AddressLookup::kFound ||
      !image_.contains(table, size)) {
    throw ElfError(format_message("Corrupt ELF file: the %s at 0x%x (%u bytes) is not in the file",
                                  what, addr, size));
  }
  return table;
}

// Every packed relocation is relative: its word holds an address of this
// object, and its own address moves with the cut. All addresses behind the
// cut move by the same length, so the new encoding normally has the old
// shape; it is written over the old table and padded with bitmaps that have
// no bits set, which the loader skips.
void Remapper::packed_relocations(uint32_t addr, uint32_t size, uint32_t entsize) {
  if (size == 0) return;
  if (entsize != 0 && entsize != 4) {
    throw ElfError(format_message(
        "Corrupt ELF file: packed relocation entry size %u is not 4", entsize));
  }
  uint32_t table = table_offset(addr, size, "packed relocation table");
  size_t capacity = size / 4;
  PackedRelocationEncoder encoder(capacity);
  bool fits = true;
  // Each address names a distinct word of the file; a hostile table whose
  // bitmaps name more would only make the run slow.
  uint64_t budget = image_.size() / 4 + 1;
  decode_packed_relocations(image_, table, size, [&](uint32_t address) {
    if (budget-- == 0) {
      throw ElfError("Corrupt ELF file: the packed relocations name more words than the file has");
    }
    relocation_target(address, true);
    if (fits) fits = encoder.add(hole_.address(address));
  });
  if (!fits || !encoder.finish()) {
    throw ElfError(
        "The packed relative relocations (DT_RELR) would not fit in their table after the cut");
  }
  const std::vector<uint32_t>& words = encoder.words();
  for (size_t i = 0; i < capacity; ++i) {
    image_.put_u32(uint64_t{table} + i * 4, i < words.size() ? words[i] : 1);
  }
}

void Remapper::dynamic_section(uint32_t new_strsz) {
  auto value = [&](uint32_t tag) { return dynamic_value(image_, dyn_, tag); };
  uint32_t pltrel = value(kDtPltrel);
  uint32_t reltab = pltrel == kDtRel ? value(kDtRel) : value(kDtRela);
  uint32_t relsz = pltrel == kDtRel ? value(kDtRelsz) : value(kDtRelasz);
  uint32_t jmprel = value(kDtJmprel);
  for (uint32_t i = 0; i < dyn_.dynamic_entries; ++i) {
    uint64_t entry = dyn_.dyn_entry(i);
    uint32_t tag = image_.u32(entry);
    uint32_t val = image_.u32(entry + 4);
    switch (tag) {
      case kDtRela:
        relocations(val, value(kDtRelasz), value(kDtRelaent), true);
        remap_word(entry + 4);
        break;
      case kDtRel:
        relocations(val, value(kDtRelsz), value(kDtRelent), false);
        remap_word(entry + 4);
        break;
      case kDtJmprel:
        // The PLT relocations are often the tail of the main table, which
        // has been processed already.
        if (!(jmprel >= reltab && jmprel - reltab < relsz)) {
          bool rel = pltrel == kDtRel;
          relocations(val, value(kDtPltrelsz), rel ? value(kDtRelent) : value(kDtRelaent), !rel);
        }
        remap_word(entry + 4);
        break;
      case kDtRelr:
        packed_relocations(val, value(kDtRelrsz), value(kDtRelrent));
        remap_word(entry + 4);
        break;
      case kDtStrsz:
        image_.put_u32(entry + 4, new_strsz);
        break;
      default:
        if (is_address_tag(tag) || (tag == kDtPpcGot && layout_.machine() == kEmPpc)) {
          remap_word(entry + 4);
        }
        break;
    }
  }
}

void Remapper::section_headers() {
  for (const Section& s : layout_.sections()) {
    if (s.index == 0) continue;
    uint32_t size = s.has_file_data() ? hole_.size(s.offset, s.size)
                    : s.allocated()   ? hole_.memsize(s.addr, s.size)
                                      : s.size;
    image_.put_u32(s.header + kShSize, size);
    image_.put_u32(s.header + kShOffset, hole_.offset(s.offset));
    image_.put_u32(s.header + kShAddr, hole_.address(s.addr));
  }
}

void Remapper::program_headers() {
  for (const Segment& p : layout_.segments()) {
    image_.put_u32(p.header + kPFilesz, hole_.size(p.offset, p.filesz));
    uint32_t offset = hole_.offset(p.offset);
    image_.put_u32(p.header + kPOffset, offset);
    image_.put_u32(p.header + kPMemsz, hole_.memsize(p.vaddr, p.memsz));
    uint32_t vaddr = hole_.address(p.vaddr);
    image_.put_u32(p.header + kPVaddr, vaddr);
    image_.put_u32(p.header + kPPaddr, vaddr);
    if (p.align > 1 && (vaddr - offset) % p.align != 0) {
      messages_.add(
          format_message("Warning, creating non-aligned segment addr: %x offset: %x allign: %x",
                         vaddr, offset, p.align));
    }
  }
}

void Remapper::elf_header() {
  image_.put_u32(kEPhoff, hole_.offset(layout_.phoff()));
  image_.put_u32(kEShoff, hole_.offset(layout_.shoff()));
  image_.put_u32(kEEntry, hole_.address(layout_.entry()));
}

}  // namespace strgc
