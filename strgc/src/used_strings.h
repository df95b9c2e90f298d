// The strings of the dynamic string table that something refers to, keyed by
// their old index, and the new, compact table they are copied into.
#pragma once

#include <glib.h>

#include <cstdint>
#include <string>

#include "elf_image.h"
#include "elf_layout.h"

namespace strgc {

class UsedStrings {
 public:
  UsedStrings(const ElfImage& image, const Section& dynstr);
  ~UsedStrings();
  UsedStrings(const UsedStrings&) = delete;
  UsedStrings& operator=(const UsedStrings&) = delete;

  // Records the string at `index` once: its private copy is appended to the
  // new table, whose offset becomes the new index. Index 0 (the empty name)
  // is never recorded. Throws ElfError when the index or its string runs
  // past the table. Two indices into the same bytes (a name that is the
  // suffix of another) become two copies.
  void record(uint32_t index);

  // The new table: a NUL, then every recorded string with its NUL, in the
  // order they were first recorded (the order carries no meaning).
  const std::string& table() const { return table_; }

  // The new index of a recorded old index; false when it was never recorded.
  bool lookup(uint32_t old_index, uint32_t* new_index) const;

 private:
  const ElfImage& image_;
  const Section& dynstr_;
  GHashTable* new_indices_;  // old index -> new index (never 0 for a recorded string)
  std::string table_;
};

}  // namespace strgc
