/*
 * Copies each referenced string once into a growing table and maps its old index to the new one.
 * An index has to be recorded before lookup can translate it. Both numbers are stored directly in
 * the hash table's pointers, so entries own no memory.
 */
#include "used_strings.h"

#include <cstring>

#include "elf_error.h"

namespace strgc {

UsedStrings::UsedStrings(const ElfImage& image, const Section& dynstr)
    : image_(image),
      dynstr_(dynstr),
      new_indices_(g_hash_table_new(g_direct_hash, g_direct_equal)) {
  // The new table is never longer than the old one unless suffix sharing
  // makes copies; reserving the old size avoids regrowing in the common case.
  table_.reserve(dynstr.size);
  // This byte keeps index 0 as the empty name, so the first recorded string gets index 1 and a
  // null hash value can only mean "not recorded".
  table_.push_back('\0');
}

UsedStrings::~UsedStrings() {
  g_hash_table_destroy(new_indices_);
}

void UsedStrings::record(uint32_t index) {
  if (index == 0 || g_hash_table_contains(new_indices_, GUINT_TO_POINTER(index))) return;
  if (index >= dynstr_.size) {
    throw ElfError(format_message(
        "Corrupt ELF file: string index %u lies outside the dynamic string table", index));
  }
  const char* start = reinterpret_cast<const char*>(image_.data()) + dynstr_.offset + index;
  const void* nul = std::memchr(start, '\0', dynstr_.size - index);
  if (nul == nullptr) {
    throw ElfError(format_message(
        "Corrupt ELF file: the string at index %u runs past the dynamic string table", index));
  }
  // One string adds at most dynstr_.size bytes, so testing before the append keeps each new index
  // within 32 bits.
  if (table_.size() > UINT32_MAX - dynstr_.size) {
    throw ElfError("The new dynamic string table would not fit in 32 bits");
  }
  uint32_t new_index = static_cast<uint32_t>(table_.size());
  table_.append(start, static_cast<const char*>(nul) - start + 1);
  g_hash_table_insert(new_indices_, GUINT_TO_POINTER(index), GUINT_TO_POINTER(new_index));
}

bool UsedStrings::lookup(uint32_t old_index, uint32_t* new_index) const {
  if (old_index == 0) {
    *new_index = 0;
    return true;
  }
  gpointer value = g_hash_table_lookup(new_indices_, GUINT_TO_POINTER(old_index));
  if (value == nullptr) return false;
  *new_index = GPOINTER_TO_UINT(value);
  return true;
}

}  // namespace strgc
