// A writable view of a whole 32-bit ELF file with byte-order aware,
// bounds-checked field access. Every read and write of the collector goes
// through it, so hostile offsets end in an ElfError instead of a stray access.
#pragma once

#include <cstddef>
#include <cstdint>

namespace strgc {

class ElfImage {
 public:
  ElfImage(uint8_t* data, size_t size) : data_(data), size_(size) {}

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

  // Set from e_ident[EI_DATA]; big-endian fields are swapped on any host.
  void set_big_endian(bool big) { big_endian_ = big; }
  bool big_endian() const { return big_endian_; }

  bool contains(uint64_t offset, uint64_t length) const {
    return offset <= size_ && length <= size_ - offset;
  }
  // Throws ElfError naming `what` unless [offset, offset + length) is inside the file.
  void require(uint64_t offset, uint64_t length, const char* what) const;

  uint8_t u8(uint64_t offset) const;
  uint16_t u16(uint64_t offset) const;
  uint32_t u32(uint64_t offset) const;
  void put_u16(uint64_t offset, uint16_t value);
  void put_u32(uint64_t offset, uint32_t value);

 private:
  uint8_t* data_;
  size_t size_;
  bool big_endian_ = false;
};

}  // namespace strgc
