// KOI8-U and KOI8-RU differ from KOI8-R only in a few places of the upper
// half, so each converter knows just those and takes everything else from
// the core's KOI8-R converter.
//
// A converter is called once per character code, so it has to be cheap: the
// core is asked about every byte once, when the module is opened (the loader
// binds the module to the core before that), and the answers are kept in a
// table. A switch over the changed codes instead costs a mispredicted branch
// on most bytes of Cyrillic text. Codes above one byte are not KOI8 and still
// go to the core on every call.
#include <array>
#include <cstddef>
#include <utility>

#include "koi8/koi8.h"

namespace {

using Change = std::pair<uint8_t, uint16_t>;
using ByteTable = std::array<uint16_t, 256>;

// KOI8-U (RFC 2319): the Ukrainian letters.
constexpr Change kKoi8UChanges[] = {
    {0xa4, 0x0454}, {0xa6, 0x0456}, {0xa7, 0x0457}, {0xad, 0x0491},
    {0xb4, 0x0404}, {0xb6, 0x0406}, {0xb7, 0x0407}, {0xbd, 0x0490},
};

// KOI8-RU: typographic signs, the Ukrainian letters and Belarusian short u.
constexpr Change kKoi8RUChanges[] = {
    {0x93, 0x201c}, {0x96, 0x201d}, {0x97, 0x2014}, {0x98, 0x2116}, {0x99, 0x2122},
    {0x9b, 0x00bb}, {0x9c, 0x00ae}, {0x9d, 0x00ab}, {0x9f, 0x00a4}, {0xa4, 0x0454},
    {0xa6, 0x0456}, {0xa7, 0x0457}, {0xad, 0x0491}, {0xae, 0x045e}, {0xb4, 0x0404},
    {0xb6, 0x0406}, {0xb7, 0x0407}, {0xbd, 0x0490}, {0xbe, 0x040e},
};

template <std::size_t N>
ByteTable koi8r_with(const Change (&changes)[N]) {
  ByteTable table{};
  for (uint16_t code = 0; code < table.size(); ++code) table[code] = cc_koi8_r_to_ucs2(code);
  for (const Change& change : changes) table[change.first] = change.second;
  return table;
}

const ByteTable kKoi8U = koi8r_with(kKoi8UChanges);
const ByteTable kKoi8RU = koi8r_with(kKoi8RUChanges);

}  // namespace

extern "C" {

uint16_t cc_koi8_u_to_ucs2(uint16_t code) {
  return code <= 0xff ? kKoi8U[code] : cc_koi8_r_to_ucs2(code);
}

uint16_t cc_koi8_ru_to_ucs2(uint16_t code) {
  return code <= 0xff ? kKoi8RU[code] : cc_koi8_r_to_ucs2(code);
}

}  // extern "C"
