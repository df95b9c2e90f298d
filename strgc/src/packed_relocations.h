// Packed relative relocations (DT_RELR): a list of word addresses encoded as
// address entries (even words) each followed by bitmaps (odd words) whose
// bits mark which of the next 31 words are relocated too.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "elf_image.h"

namespace strgc {

// Calls `visit` with every address of the table of `size` bytes at file
// offset `offset`, in table order. Throws ElfError for a table that names an
// address before any address entry or past the 32-bit address space.
void decode_packed_relocations(const ElfImage& image, uint64_t offset, uint32_t size,
                               const std::function<void(uint32_t)>& visit);

// Encodes addresses as they come, never using more than `capacity` words.
class PackedRelocationEncoder {
 public:
  explicit PackedRelocationEncoder(size_t capacity) : capacity_(capacity) {}

  // False when the address cannot be encoded (an odd address entry) or the
  // encoding would outgrow the capacity. Ascending addresses encode best.
  bool add(uint32_t address);
  // Flushes the last bitmap; false when it does not fit.
  bool finish();
  const std::vector<uint32_t>& words() const { return words_; }

 private:
  bool emit(uint32_t word);
  bool flush_bitmap();

  size_t capacity_;
  std::vector<uint32_t> words_;
  bool have_base_ = false;
  uint64_t window_ = 0;  // address of the first word the pending bitmap covers
  uint32_t bitmap_ = 0;  // pending bits, not yet shifted past the marker bit
};

}  // namespace strgc
