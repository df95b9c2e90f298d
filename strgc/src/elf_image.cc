/*
 * Checks every field access against the file size, then assembles or splits the value byte by
 * byte, so unaligned offsets and either host byte order work. The byte order flag starts as
 * little-endian and must be set before the first multi-byte access to a big-endian file.
 */
#include "elf_image.h"

#include "elf_error.h"

namespace strgc {

void ElfImage::require(uint64_t offset, uint64_t length, const char* what) const {
  if (!contains(offset, length)) {
    throw ElfError(format_message(
        "Corrupt ELF file: %s (offset 0x%llx, %llu bytes) lies outside the file", what,
        static_cast<unsigned long long>(offset), static_cast<unsigned long long>(length)));
  }
}

uint8_t ElfImage::u8(uint64_t offset) const {
  require(offset, 1, "a field");
  return data_[offset];
}

uint16_t ElfImage::u16(uint64_t offset) const {
  require(offset, 2, "a field");
  const uint8_t* p = data_ + offset;
  return big_endian_ ? static_cast<uint16_t>(p[0] << 8 | p[1])
                     : static_cast<uint16_t>(p[1] << 8 | p[0]);
}

uint32_t ElfImage::u32(uint64_t offset) const {
  require(offset, 4, "a field");
  const uint8_t* p = data_ + offset;
  if (big_endian_) {
    // Bytes are widened to unsigned first, as shifting an int of 0x80 or more by 24 would reach
    // the sign bit.
    return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | p[3];
  }
  return uint32_t{p[3]} << 24 | uint32_t{p[2]} << 16 | uint32_t{p[1]} << 8 | p[0];
}

void ElfImage::put_u16(uint64_t offset, uint16_t value) {
  require(offset, 2, "a field");
  uint8_t* p = data_ + offset;
  if (big_endian_) {
    p[0] = static_cast<uint8_t>(value >> 8);
    p[1] = static_cast<uint8_t>(value);
  } else {
    p[0] = static_cast<uint8_t>(value);
    p[1] = static_cast<uint8_t>(value >> 8);
  }
}

void ElfImage::put_u32(uint64_t offset, uint32_t value) {
  require(offset, 4, "a field");
  uint8_t* p = data_ + offset;
  for (int i = 0; i < 4; ++i) {
    // 0x11223344 is stored as 11 22 33 44 in big-endian order and as 44 33 22 11 otherwise.
    int shift = big_endian_ ? 24 - 8 * i : 8 * i;
    p[i] = static_cast<uint8_t>(value >> shift);
  }
}

}  // namespace strgc
