/*
 * Collects field offsets in up to four passes, over the symbols, the dynamic entries and the two
 * kinds of version records, then sorts them and drops duplicates. Version records are chained by
 * relative offsets read from the file, so each move along a chain goes through VersionWalk::step,
 * which checks bounds and spends a budget shared by the whole walk. The strings themselves are not
 * read here, and the indices are not checked.
 */
#include "string_refs.h"

#include <algorithm>

#include "elf_constants.h"
#include "elf_error.h"

namespace strgc {

using namespace elf;

// A string tag missing from this list would keep its old index after the table is compacted, while
// a numeric tag added to it would have its value taken for an index.
bool is_string_tag(uint32_t tag) {
  switch (tag) {
    case kDtNeeded:
    case kDtSoname:
    case kDtRpath:
    case kDtRunpath:
    case kDtConfig:
    case kDtDepaudit:
    case kDtAudit:
    case kDtAuxiliary:
    case kDtFilter:
      return true;
    default:
      return false;
  }
}

namespace {

// Walks a chain of version records. Each record and each auxiliary entry is
// visited at most once per `limit` step, so looping or overlapping chains in
// a hostile file end in an error instead of a hang.
class VersionWalk {
 public:
  // The smallest record takes 8 bytes, so a chain without overlaps in a 64-byte section has at
  // most 8 records, within its budget of 9 steps.
  VersionWalk(const ElfImage& image, const Section& section, const char* what)
      : image_(image), section_(section), what_(what), budget_(section.size / 8 + 1) {}

  // Offset of the record `delta` bytes after `base`, checked to lie inside the section.
  uint64_t step(uint64_t base, uint32_t delta, uint32_t record_size) {
    if (budget_-- == 0) {
      throw ElfError(format_message("Corrupt ELF file: the %s records loop or overlap", what_));
    }
    // Added in 64 bits, so a huge delta lands past the end instead of wrapping back into the
    // section.
    uint64_t next = base + delta;
    uint64_t end = uint64_t{section_.offset} + section_.size;
    if (next < section_.offset || next + record_size > end) {
      throw ElfError(
          format_message("Corrupt ELF file: a %s record lies outside its section", what_));
    }
    return next;
  }

  const ElfImage& image() const { return image_; }

 private:
  const ElfImage& image_;
  const Section& section_;
  const char* what_;
  uint64_t budget_;
};

void add_verdef_refs(const ElfImage& image, const Section& verdef, std::vector<uint32_t>* refs) {
  VersionWalk walk(image, verdef, "version definition");
  // An empty section is valid and has no first record, which step would reject.
  if (verdef.size == 0) return;
  uint64_t def = walk.step(verdef.offset, 0, kVerdefSize);
  for (;;) {
    uint32_t count = image.u16(def + kVdCnt);
    if (count > 0) {
      uint64_t aux = walk.step(def, image.u32(def + kVdAux), kVerdauxSize);
      for (uint32_t i = 0;; ++i) {
        refs->push_back(static_cast<uint32_t>(aux + kVdaName));
        uint32_t next = image.u32(aux + kVdaNext);
        // The chain ends at the count or at a zero link, whichever comes first. With a count of 2,
        // i = 0 moves on and i = 1 stops.
        if (i + 1 >= count || next == 0) break;
        aux = walk.step(aux, next, kVerdauxSize);
      }
    }
    uint32_t next = image.u32(def + kVdNext);
    if (next == 0) break;
    def = walk.step(def, next, kVerdefSize);
  }
}

void add_verneed_refs(const ElfImage& image, const Section& verneed, std::vector<uint32_t>* refs) {
  VersionWalk walk(image, verneed, "version need");
  if (verneed.size == 0) return;
  uint64_t need = walk.step(verneed.offset, 0, kVerneedSize);
  for (;;) {
    // Unlike a definition, whose names all sit in its auxiliary entries, a need record holds a
    // name itself: that of the library.
    refs->push_back(static_cast<uint32_t>(need + kVnFile));
    uint32_t count = image.u16(need + kVnCnt);
    if (count > 0) {
      uint64_t aux = walk.step(need, image.u32(need + kVnAux), kVernauxSize);
      for (uint32_t i = 0;; ++i) {
        refs->push_back(static_cast<uint32_t>(aux + kVnaName));
        uint32_t next = image.u32(aux + kVnaNext);
        if (i + 1 >= count || next == 0) break;
        aux = walk.step(aux, next, kVernauxSize);
      }
    }
    uint32_t next = image.u32(need + kVnNext);
    if (next == 0) break;
    need = walk.step(need, next, kVerneedSize);
  }
}

}  // namespace

std::vector<uint32_t> find_string_refs(const ElfImage& image, const DynamicSections& dyn) {
  std::vector<uint32_t> refs;
  const Section& dynsym = *dyn.dynsym;
  // The entry size must be nonzero here; a partial entry at the end is dropped by the division.
  uint32_t symbols = dynsym.size / dynsym.entsize;
  refs.reserve(symbols + dyn.dynamic_entries);
  for (uint32_t i = 0; i < symbols; ++i) {
    refs.push_back(dynsym.offset + i * dynsym.entsize + kStName);
  }
  for (uint32_t i = 0; i < dyn.dynamic_entries; ++i) {
    uint64_t entry = dyn.dyn_entry(i);
    // An entry is a 32-bit tag followed by its 32-bit value, hence the 4.
    if (is_string_tag(image.u32(entry))) refs.push_back(static_cast<uint32_t>(entry + 4));
  }
  // Version records linked to another string table hold indices into that one, so they are left
  // out.
  if (dyn.verdef != nullptr && dyn.verdef->link == dyn.dynstr->index) {
    add_verdef_refs(image, *dyn.verdef, &refs);
  }
  if (dyn.verneed != nullptr && dyn.verneed->link == dyn.dynstr->index) {
    add_verneed_refs(image, *dyn.verneed, &refs);
  }
  // std::unique drops only neighbouring duplicates, so the sort must come first: 40, 12, 40
  // becomes 12, 40.
  std::sort(refs.begin(), refs.end());
  refs.erase(std::unique(refs.begin(), refs.end()), refs.end());
  return refs;
}

}  // namespace strgc
