// glibc's iconv(3) as the reference for 8-bit charset converters in tests.
#pragma once

#include <iconv.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace fontrender_test {

// The UCS-2 value of every byte 0x00-0xFF in `charset` according to iconv;
// nullopt where iconv has no mapping. Throws nothing: a charset iconv does
// not know gives an empty optional for the whole table.
inline std::optional<std::array<std::optional<uint16_t>, 256>> iconv_table(const char* charset) {
  iconv_t cd = iconv_open("UCS-2BE", charset);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::nullopt;
  std::array<std::optional<uint16_t>, 256> table{};
  for (unsigned code = 0; code < 256; ++code) {
    char in[1] = {static_cast<char>(code)};
    unsigned char out[4] = {};
    char* in_ptr = in;
    char* out_ptr = reinterpret_cast<char*>(out);
    size_t in_left = 1;
    size_t out_left = sizeof out;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    if (iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1) &&
        sizeof out - out_left == 2) {
      table[code] = static_cast<uint16_t>(out[0] << 8 | out[1]);
    }
  }
  iconv_close(cd);
  return table;
}

}  // namespace fontrender_test
