// The whole rewrite of one shared object held in memory: collect the used
// dynamic strings, plan the cut, then rewrite every reference and move the
// tail down. Nothing outside the buffer is touched, so the caller decides
// whether the result is written back.
#pragma once

#include <cstddef>
#include <cstdint>

#include "messages.h"

namespace strgc {

enum class Outcome {
  kRewritten,         // the buffer holds the new file, `new_size` bytes long
  kNothingToCollect,  // the buffer is unchanged
};

struct CollectResult {
  Outcome outcome = Outcome::kNothingToCollect;
  size_t new_size = 0;
  size_t cut_start = 0;  // the bytes [cut_start, cut_end) are to be cut out
  size_t cut_end = 0;
};

// Rewrites every reference in the buffer but leaves the bytes behind the cut
// where they are: moving them is the caller's job (close_cut for a buffer, a
// streaming write for a file). Throws ElfError for input that cannot be
// rewritten; the buffer's contents are then unspecified and must be discarded.
CollectResult collect_dynamic_strings(uint8_t* data, size_t size, Messages& messages);

// Moves the tail of a rewritten buffer down over the cut; the first
// `result.new_size` bytes are then the new file.
void close_cut(uint8_t* data, size_t size, const CollectResult& result);

}  // namespace strgc
