/*
 * Converts 128-bit identifiers to and from their text form and orders them for use as map keys.
 * Parse walks the text with one position that ReadHex and Expect advance, and VO_ParseID wraps it
 * for constants that must be valid.
 */
#include "host/voID.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads `digits` hex digits from text at *pos.
bool ReadHex(const char* text, size_t* pos, int digits, uint64_t* out) {
  uint64_t v = 0;
  for (int i = 0; i < digits; ++i) {
    // The terminating null is not a hex digit, so a text that is too short stops here and is not
    // read past its end.
    int h = HexValue(text[*pos]);
    if (h < 0) return false;
    v = (v << 4) | static_cast<uint64_t>(h);
    ++*pos;
  }
  *out = v;
  return true;
}

bool Expect(const char* text, size_t* pos, char c) {
  if (text[*pos] != c) return false;
  ++*pos;
  return true;
}

}  // namespace

bool voID::Equals(const voID& o) const {
  return m0 == o.m0 && m1 == o.m1 && m2 == o.m2 && std::memcmp(m3, o.m3, sizeof m3) == 0;
}

// Braces are optional, but an opening one needs its closing one, and nothing may follow. The
// result is built in a local, so a failed parse leaves this object unchanged.
bool voID::Parse(const char* text) {
  if (!text) return false;
  size_t pos = 0;
  bool braced = text[0] == '{';
  if (braced) ++pos;
  voID id;
  uint64_t v;
  if (!ReadHex(text, &pos, 8, &v)) return false;
  id.m0 = static_cast<uint32_t>(v);
  if (!Expect(text, &pos, '-') || !ReadHex(text, &pos, 4, &v)) return false;
  id.m1 = static_cast<uint16_t>(v);
  if (!Expect(text, &pos, '-') || !ReadHex(text, &pos, 4, &v)) return false;
  id.m2 = static_cast<uint16_t>(v);
  if (!Expect(text, &pos, '-')) return false;
  for (int i = 0; i < 8; ++i) {
    // The last dash comes after two of the eight bytes, as in a1c2-0d9e4b6f7a12.
    if (i == 2 && !Expect(text, &pos, '-')) return false;
    if (!ReadHex(text, &pos, 2, &v)) return false;
    id.m3[i] = static_cast<uint8_t>(v);
  }
  if (braced && !Expect(text, &pos, '}')) return false;
  if (text[pos] != '\0') return false;
  *this = id;
  return true;
}

std::string voID::ToString() const {
  // The text takes 38 characters and the null.
  char buf[40];
  std::snprintf(buf, sizeof buf, "{%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x}", m0, m1, m2,
                m3[0], m3[1], m3[2], m3[3], m3[4], m3[5], m3[6], m3[7]);
  return buf;
}

voID VO_ParseID(const char* text) {
  voID id{};
  if (!id.Parse(text)) {
    std::fprintf(stderr, "VO_ParseID: malformed identifier constant %s\n", text ? text : "(null)");
    std::abort();
  }
  return id;
}

bool operator<(const voID& a, const voID& b) {
  if (a.m0 != b.m0) return a.m0 < b.m0;
  if (a.m1 != b.m1) return a.m1 < b.m1;
  if (a.m2 != b.m2) return a.m2 < b.m2;
  // Compares the same fields as Equals, so ids that are equal are equivalent as map keys.
  return std::memcmp(a.m3, b.m3, sizeof a.m3) < 0;
}
