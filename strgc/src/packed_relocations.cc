/*
 * Converts between word addresses and their packed form, in which one bitmap covers a window of 31
 * words, or 124 bytes. Decoding passes each address to a callback. Encoding takes addresses one by
 * one through add, which holds bits back until their window is left, so finish must follow the
 * last add or those bits are lost.
 */
#include "packed_relocations.h"

#include "elf_error.h"

namespace strgc {

namespace {

constexpr uint32_t kWord = 4;
constexpr uint32_t kBitsPerBitmap = 31;  // the low bit marks a bitmap
constexpr uint64_t kWindow = uint64_t{kBitsPerBitmap} * kWord;

}  // namespace

void decode_packed_relocations(const ElfImage& image, uint64_t offset, uint32_t size,
                               const std::function<void(uint32_t)>& visit) {
  bool have_base = false;
  uint64_t window = 0;
  for (uint32_t i = 0; i + kWord <= size; i += kWord) {
    uint32_t entry = image.u32(offset + i);
    if ((entry & 1) == 0) {
      visit(entry);
      have_base = true;
      window = uint64_t{entry} + kWord;
      continue;
    }
    uint32_t bits = entry >> 1;
    // An entry of 1 sets no bits and names no address, so it passes even without a base.
    if (bits != 0 && !have_base) {
      throw ElfError("Corrupt ELF file: a DT_RELR bitmap precedes the first address");
    }
    for (uint32_t bit = 0; bits != 0; ++bit, bits >>= 1) {
      if ((bits & 1) == 0) continue;
      uint64_t address = window + uint64_t{bit} * kWord;
      if (address > UINT32_MAX) {
        throw ElfError("Corrupt ELF file: a DT_RELR bitmap reaches past the address space");
      }
      visit(static_cast<uint32_t>(address));
    }
    window += kWindow;
  }
}

bool PackedRelocationEncoder::emit(uint32_t word) {
  if (words_.size() >= capacity_) return false;
  words_.push_back(word);
  return true;
}

bool PackedRelocationEncoder::flush_bitmap() {
  if (bitmap_ == 0) return true;
  bool ok = emit(bitmap_ << 1 | 1);
  bitmap_ = 0;
  window_ += kWindow;
  return ok;
}

bool PackedRelocationEncoder::add(uint32_t address) {
  if (have_base_) {
    // The address may fall in the pending bitmap's window or, once that is
    // written, in the window right after it.
    for (int attempt = 0; attempt < 2; ++attempt) {
      // Below window_ this wraps to a huge value; the comparison next to it rejects that case.
      uint64_t delta = uint64_t{address} - window_;
      if (address >= window_ && delta % kWord == 0 && delta / kWord < kBitsPerBitmap) {
        bitmap_ |= uint32_t{1} << (delta / kWord);
        return true;
      }
      // After base 0x1000 the window starts at 0x1004, so 0x1080 is word 31, one too far: flushing
      // pending bits makes it bit 0.
      if (bitmap_ == 0) break;
      if (!flush_bitmap()) return false;
    }
  }
  // An odd word would decode as a bitmap.
  if ((address & 1) != 0) return false;
  if (!emit(address)) return false;
  have_base_ = true;
  window_ = uint64_t{address} + kWord;
  return true;
}

bool PackedRelocationEncoder::finish() {
  return flush_bitmap();
}

}  // namespace strgc
