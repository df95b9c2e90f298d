/*
 * Edits a 32-bit ELF library in memory so that some of its dynamic strings lose their users.
 * imported_names() gathers the undefined symbols of a set of objects, and its result can serve as
 * the `keep` set of clear_unused_export_names(), which zeroes the name index of the exports that
 * pass its checks. The string bytes themselves stay in place. Both functions reach the symbol and
 * string tables through Object.
 */
#include "unused_names.h"

#include <cstring>
#include <map>
#include <stdexcept>

#include "dynamic_sections.h"
#include "elf_constants.h"
#include "elf_image.h"
#include "elf_layout.h"
#include "test_support.h"

namespace strgc_test {

using namespace strgc::elf;

namespace {

constexpr uint32_t kShtRela = 4, kShtRel = 9, kShtGnuVersym = 0x6fffffff;
constexpr uint8_t kStbGlobal = 1, kStbWeak = 2;

// Works directly on the caller's string, which must outlive it and not be reallocated meanwhile.
// The members depend on their order of declaration: layout is built from image, and dyn from both.
struct Object {
  explicit Object(std::string* bytes)
      : image(reinterpret_cast<uint8_t*>(&(*bytes)[0]), bytes->size()),
        layout(image),
        dyn(strgc::find_dynamic_sections(image, layout)) {}

  // Relies on a dynamic symbol table with a non-zero entry size: 160 bytes in entries of 16 make
  // 10 symbols.
  uint32_t symbol_count() const { return dyn.dynsym->size / dyn.dynsym->entsize; }
  uint64_t symbol(uint32_t i) const { return dyn.dynsym->offset + uint64_t{i} * dyn.dynsym->entsize; }
  std::string string_at(uint32_t index) const {
    return reinterpret_cast<const char*>(image.data()) + dyn.dynstr->offset + index;
  }

  strgc::ElfImage image;
  strgc::ElfLayout layout;
  strgc::DynamicSections dyn;
};

// Symbol indices named by the relocation sections of the dynamic symbol table.
std::set<uint32_t> relocated_symbols(const Object& o) {
  std::set<uint32_t> result;
  for (const strgc::Section& s : o.layout.sections()) {
    if ((s.type != kShtRel && s.type != kShtRela) || s.link != o.dyn.dynsym->index) continue;
    if (s.entsize == 0) throw std::runtime_error("relocation section without entry size");
    // An incomplete entry at the end of the section is left out.
    for (uint32_t off = 0; off + s.entsize <= s.size; off += s.entsize) {
      // The upper 24 bits of r_info are the symbol index and the low byte is the relocation type:
      // 0x00000507 >> 8 gives symbol 5.
      result.insert(o.image.u32(uint64_t{s.offset} + off + kRInfo) >> 8);
    }
  }
  return result;
}

// Version index -> name of the versions the library defines.
std::map<uint16_t, std::string> defined_versions(const Object& o) {
  std::map<uint16_t, std::string> result;
  const strgc::Section* verdef = o.dyn.verdef;
  if (verdef == nullptr || verdef->size == 0) return result;
  uint64_t def = verdef->offset;
  for (;;) {
    uint16_t ndx = o.image.u16(def + kVdNdx);
    // vd_aux and vd_next count from the start of the current definition, not of the section. The
    // first auxiliary entry carries the version's own name; later ones would name its parents.
    uint64_t aux = def + o.image.u32(def + kVdAux);
    result[ndx] = o.string_at(o.image.u32(aux + kVdaName));
    uint32_t next = o.image.u32(def + kVdNext);
    if (next == 0) break;
    def += next;
  }
  return result;
}

}  // namespace

std::set<std::string> imported_names(const std::vector<std::string>& objects) {
  std::set<std::string> names;
  for (const std::string& path : objects) {
    std::string bytes = read_file(path);
    Object o(&bytes);
    // Entry 0 is the reserved null symbol, so counting starts at 1.
    for (uint32_t i = 1; i < o.symbol_count(); ++i) {
      uint64_t sym = o.symbol(i);
      if (o.image.u16(sym + kStShndx) != kShnUndef) continue;
      uint32_t name = o.image.u32(sym + kStName);
      if (name != 0) names.insert(o.string_at(name));
    }
  }
  return names;
}

size_t clear_unused_export_names(std::string* bytes, const std::set<std::string>& keep) {
  Object o(bytes);
  std::set<uint32_t> relocated = relocated_symbols(o);
  std::map<uint16_t, std::string> versions = defined_versions(o);
  const strgc::Section* versym = o.layout.section_by_type(kShtGnuVersym);
  size_t cleared = 0;
  for (uint32_t i = 1; i < o.symbol_count(); ++i) {
    uint64_t sym = o.symbol(i);
    uint16_t shndx = o.image.u16(sym + kStShndx);
    // The binding is the high half of st_info: 0x12 >> 4 is 1, a global symbol.
    uint8_t binding = o.image.u8(sym + kStInfo) >> 4;
    uint32_t name = o.image.u32(sym + kStName);
    if (name == 0 || shndx == kShnUndef || shndx == kShnAbs) continue;
    if (binding != kStbGlobal && binding != kStbWeak) continue;
    if (relocated.count(i) != 0 || keep.count(o.string_at(name)) != 0) continue;
    if (versym != nullptr) {
      // The version table runs parallel to the symbol table with 2 bytes per symbol. Its top bit
      // only marks a hidden version and is masked off: 0x8003 becomes version 3.
      uint16_t version = o.image.u16(versym->offset + uint64_t{i} * 2) & 0x7fff;
      auto v = versions.find(version);
      if (v != versions.end() && v->second == "GLIBC_PRIVATE") continue;
    }
    // Index 0 is the empty name. Another symbol that uses the same string keeps its own index and
    // is not affected.
    o.image.put_u32(sym + kStName, 0);
    ++cleared;
  }
  return cleared;
}

}  // namespace strgc_test
