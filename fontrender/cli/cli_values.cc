/*
 * Turns command-line text into charset names, byte lists and character map IDs. Each public parser
 * returns nullopt for text it cannot read in full, so callers get a whole value or nothing. The
 * parsers share no state and leave error messages to the caller.
 */
#include "cli_values.h"

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>

namespace fontrender {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<int> parse_small_int(const std::string& text) {
  // strtol would read empty text as 0 with no error, so "3," would otherwise pass as 3,0.
  if (text.empty()) return std::nullopt;
  const char* begin = text.c_str();
  char* end = nullptr;
  // strtol sets errno on overflow but does not clear it on success.
  errno = 0;
  long value = std::strtol(begin, &end, 10);
  if (errno != 0 || *end != '\0' || value < 0 || value > 0xffff) return std::nullopt;
  return static_cast<int>(value);
}

}  // namespace

std::optional<CharsetName> parse_charset_name(const std::string& text) {
  const size_t last = text.rfind('-');
  // A dash at index 0 leaves no registry, and last - 1 below would wrap around.
  if (last == std::string::npos || last == 0) return std::nullopt;
  const size_t before = text.rfind('-', last - 1);
  const size_t start = before == std::string::npos ? 0 : before + 1;
  CharsetName name{text.substr(start, last - start), text.substr(last + 1)};
  if (name.registry.empty() || name.encoding.empty()) return std::nullopt;
  return name;
}

std::optional<std::vector<uint8_t>> parse_hex_bytes(const std::string& text) {
  std::vector<uint8_t> bytes;
  size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (std::isspace(static_cast<unsigned char>(c)) || c == ',') {
      ++i;
      continue;
    }
    // The prefix is skipped without moving past the end: a bare "0x" then fails the next check for
    // two digits.
    if (c == '0' && i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == 'X')) i += 2;
    if (i + 1 >= text.size()) return std::nullopt;
    const int high = hex_digit(text[i]);
    const int low = hex_digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<uint8_t>(high * 16 + low));
    i += 2;
  }
  return bytes;
}

std::optional<FontCmap> parse_cmap(const std::string& text) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return std::nullopt;
  const auto platform = parse_small_int(text.substr(0, comma));
  const auto encoding = parse_small_int(text.substr(comma + 1));
  if (!platform || !encoding) return std::nullopt;
  return FontCmap{*platform, *encoding};
}

}  // namespace fontrender
