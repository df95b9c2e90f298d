// Edits a copy of a real library through its own headers, to make inputs
// that the toolchains do not produce themselves.
#ifndef STRGC_TESTS_ELF_EDITOR_H
#define STRGC_TESTS_ELF_EDITOR_H

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "dynamic_sections.h"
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

}  // namespace strgc_test

#endif
