// Edits a copy of a real library through its own headers, to make inputs
// that the toolchains do not produce themselves.
#ifndef STRGC_TESTS_ELF_EDITOR_H
#define STRGC_TESTS_ELF_EDITOR_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dynamic_sections.h"
#include "elf_constants.h"
#include "elf_image.h"
#include "elf_layout.h"

namespace strgc_test {

class Editor {
 public:
  explicit Editor(std::string* bytes)
      : image_(reinterpret_cast<uint8_t*>(&(*bytes)[0]), bytes->size()), layout_(image_) {}
  strgc::ElfImage& image() { return image_; }
  const strgc::ElfLayout& layout() const { return layout_; }
  const strgc::Section& section(uint32_t type) const { return *layout_.section_by_type(type); }
  strgc::DynamicSections dynamic() const { return strgc::find_dynamic_sections(image_, layout_); }
  // The value of the first dynamic entry with `tag`, or 0 without one.
  uint32_t dynamic_value(uint32_t tag) const {
    strgc::DynamicSections dyn = dynamic();
    for (uint32_t i = 0; i < dyn.dynamic_entries; ++i) {
      if (image_.u32(dyn.dyn_entry(i)) == tag) return image_.u32(dyn.dyn_entry(i) + 4);
    }
    return 0;
  }
  // Sets the value of the first dynamic entry with `tag`.
  void set_dynamic(uint32_t tag, uint32_t value) {
    strgc::DynamicSections dyn = dynamic();
    for (uint32_t i = 0; i < dyn.dynamic_entries; ++i) {
      if (image_.u32(dyn.dyn_entry(i)) == tag) {
        image_.put_u32(dyn.dyn_entry(i) + 4, value);
        return;
      }
    }
    FAIL() << "no dynamic tag " << tag;
  }

 private:
  strgc::ElfImage image_;
  strgc::ElfLayout layout_;
};

// On PowerPC with the secure PLT, the GOT word at DT_PPC_GOT must hold the
// address of the dynamic section: the loader finds its own dynamic section
// through it before relocating itself.
inline void expect_ppc_got_holds_dynamic(std::string bytes) {
  Editor editor(&bytes);
  uint32_t got = editor.dynamic_value(strgc::elf::kDtPpcGot);
  if (got == 0) return;  // the old PLT, without DT_PPC_GOT
  uint32_t word = 0;
  ASSERT_EQ(editor.layout().address_to_offset(got, 4, &word), strgc::AddressLookup::kFound);
  EXPECT_EQ(editor.image().u32(word), editor.section(strgc::elf::kShtDynamic).addr)
      << "the GOT word at DT_PPC_GOT does not hold the address of .dynamic";
}

}  // namespace strgc_test

#endif
