/*
 * Converts KOI8-R codes to UCS-2 through a table put together at compile time.
 */
#include "fontrender/codeconv.h"
#include "koi8r_table.h"

namespace {
constexpr fontrender::ByteTable kKoi8r = fontrender::with_ascii(fontrender::kKoi8rHighHalf);
}  // namespace

extern "C" uint16_t cc_koi8_r_to_ucs2(uint16_t code) {
  return fontrender::koi8_lookup(kKoi8r, code);
}
