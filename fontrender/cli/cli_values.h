// Parsing of the values given on the command line of fr-codeconv.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "fontrender/codeconv.h"

namespace fontrender {

struct CharsetName {
  std::string registry;
  std::string encoding;
};

// "koi8-r", or a whole logical font name whose last two fields are the
// charset ("-misc-fixed-medium-r-normal--13-120-75-75-c-70-koi8-r").
std::optional<CharsetName> parse_charset_name(const std::string& text);

// Hexadecimal byte values, pairs of digits optionally separated by blanks or
// commas and optionally prefixed "0x": "a4 c1", "a4c1", "0xa4,0xc1".
std::optional<std::vector<uint8_t>> parse_hex_bytes(const std::string& text);

// "PLATFORM,ENCODING" in decimal, e.g. "3,1".
std::optional<FontCmap> parse_cmap(const std::string& text);

}  // namespace fontrender
