/*
 * Shrinks the dynamic string table of an ELF image in memory and adjusts whatever refers to it or
 * to bytes behind it. Control runs in two phases: first the references are gathered, the used
 * strings recorded and the hole planned, then the indexes, the table and the headers are
 * rewritten. The field offsets in `refs` serve both phases, once to record old indexes and once to
 * replace them. The tail stays in place until close_cut moves it.
 */
#include "collector.h"

#include <cstring>
#include <vector>

#include "dynamic_sections.h"
#include "elf_error.h"
#include "elf_image.h"
#include "elf_layout.h"
#include "hole.h"
#include "remap.h"
#include "string_refs.h"
#include "used_strings.h"

namespace strgc {

namespace {

void rewrite_string_refs(ElfImage& image, const std::vector<uint32_t>& refs,
                         const UsedStrings& used, Messages& messages) {
  for (uint32_t field : refs) {
    uint32_t old_index = image.u32(field);
    uint32_t new_index = 0;
    if (!used.lookup(old_index, &new_index)) {
      messages.add(format_message("AAAAAAAAAAAARGH!? Unknown string found in fixup (index: %d)!",
                                  static_cast<int>(old_index)));
      // An index with no match is reported and becomes 0, and the loop goes on with the other
      // fields.
      new_index = 0;
    }
    image.put_u32(field, new_index);
  }
}

}  // namespace

CollectResult collect_dynamic_strings(uint8_t* data, size_t size, Messages& messages) {
  // Offsets are held in 32 bits from here on, so this limit must come before the narrowing casts.
  if (size > UINT32_MAX) throw ElfError("File too large for a 32-bit ELF file");
  ElfImage image(data, size);
  ElfLayout layout(image);
  DynamicSections dyn = find_dynamic_sections(image, layout);

  std::vector<uint32_t> refs = find_string_refs(image, dyn);
  UsedStrings used(image, *dyn.dynstr);
  for (uint32_t field : refs) used.record(image.u32(field));
  const std::string& table = used.table();

  CollectResult result;
  // Without a shorter table there is nothing to cut. This return and the next come before the
  // first rewrite.
  if (table.size() >= dyn.dynstr->size) return result;
  HolePlan plan =
      plan_hole(image, layout, static_cast<uint32_t>(dyn.dynstr->offset + table.size()));
  if (!plan.placed) {
    if (!plan.reason.empty()) messages.add(plan.reason);
    return result;
  }
  const Hole& hole = plan.hole;

  rewrite_string_refs(image, refs, used, messages);
  uint8_t* strings = data + dyn.dynstr->offset;
  // The new table is shorter than the old one, so it fits in place. With 100 old bytes and 60 used
  // ones, the last 40 become spaces.
  std::memcpy(strings, table.data(), table.size());
  std::memset(strings + table.size(), ' ', dyn.dynstr->size - table.size());

  Remapper remap(image, layout, dyn, hole, messages);
  remap.symbols(*dyn.dynsym);
  if (dyn.symtab != nullptr) remap.symbols(*dyn.symtab);
  remap.global_offset_table();
  remap.dynamic_section(static_cast<uint32_t>(table.size()));
  remap.section_headers();
  remap.program_headers();
  remap.elf_header();

  result.outcome = Outcome::kRewritten;
  result.new_size = size - hole.len;
  result.cut_start = hole.index;
  result.cut_end = hole.end;
  return result;
}

void close_cut(uint8_t* data, size_t size, const CollectResult& result) {
  if (result.outcome != Outcome::kRewritten) return;
  // Source and destination can overlap, which memmove allows. For 1000 bytes and a cut of [300,
  // 400), the 600 bytes from 400 on move to 300.
  std::memmove(data + result.cut_start, data + result.cut_end, size - result.cut_end);
}

}  // namespace strgc
