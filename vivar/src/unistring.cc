#include "vivar/unistring.h"

namespace {

bool in_set(const UNICHAR* set, UNICHAR c) {
  for (; *set; ++set)
    if (*set == c) return true;
  return false;
}

}  // namespace

extern "C" void ucstoutf8(const UNICHAR* in, int count, char* out, int capacity, int* remaining,
                          int* written) {
  int i = 0, j = 0;
  while (i < count && j < capacity) {
    UNICHAR u = in[i];
    if (u < 0x80) {
      out[j++] = static_cast<char>(u);
    } else if (u < 0x800) {
      if (capacity - j < 2) break;
      out[j++] = static_cast<char>(0xC0 | (u >> 6));
      out[j++] = static_cast<char>(0x80 | (u & 0x3F));
    } else {
      if (capacity - j < 3) break;
      out[j++] = static_cast<char>(0xE0 | (u >> 12));
      out[j++] = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
      out[j++] = static_cast<char>(0x80 | (u & 0x3F));
    }
    ++i;
  }
  if (remaining) *remaining = count - i;
  if (written) *written = j;
}

namespace {

// The bytes a lead byte needs after it, and the range its first continuation
// byte must lie in: narrower than 0x80-0xBF where a wider range would admit
// an overlong form (E0, F0), a surrogate (ED) or a code point beyond U+10FFFF
// (F4). 0 for bytes that start no sequence: continuations, the overlong-only
// leads C0 and C1, and F5 to FF.
struct LeadRule {
  int continuations;
  unsigned char low, high;
};

LeadRule lead_rule(unsigned char b) {
  if (b >= 0xC2 && b <= 0xDF) return {1, 0x80, 0xBF};
  if (b == 0xE0) return {2, 0xA0, 0xBF};
  if (b == 0xED) return {2, 0x80, 0x9F};
  if (b >= 0xE1 && b <= 0xEF) return {2, 0x80, 0xBF};
  if (b == 0xF0) return {3, 0x90, 0xBF};
  if (b >= 0xF1 && b <= 0xF3) return {3, 0x80, 0xBF};
  if (b == 0xF4) return {3, 0x80, 0x8F};
  return {0, 0, 0};
}

// What a multibyte sequence decodes to. C1 controls come out as U+FFFD like
// malformed input: a control character must only ever come from its own
// single byte, so that a filter that removes ESC cannot be bypassed by an
// encoded CSI. Characters beyond U+FFFF do not fit UCS-2.
UNICHAR multibyte_unit(uint32_t code) {
  if (code <= 0x9F || code > 0xFFFF) return UNICHAR_REPLACEMENT;
  return static_cast<UNICHAR>(code);
}

}  // namespace

// Decoding follows RFC 3629: every ill-formed subsequence becomes one U+FFFD,
// and only the longest prefix of a sequence that could still be valid (its
// maximal subpart) is consumed for it, so that the byte that broke it starts
// the next character.
extern "C" int utf8toucs(const char* input, int count, UNICHAR* out, int capacity, int skipNUL,
                         int* remaining, int* decoded) {
  const unsigned char* in = reinterpret_cast<const unsigned char*>(input);
  int result = 0;
  int i = 0, j = 0;
  while (i < count && j < capacity) {
    unsigned char b = in[i];
    if (b < 0x80) {
      if (b != 0 || !skipNUL) out[j++] = b;
      ++i;
      continue;
    }
    LeadRule rule = lead_rule(b);
    if (rule.continuations == 0) {
      out[j++] = UNICHAR_REPLACEMENT;
      result = -1;
      ++i;
      continue;
    }
    uint32_t code = b & (0x3F >> rule.continuations);
    int taken = 1;
    while (taken <= rule.continuations && i + taken < count) {
      unsigned char c = in[i + taken];
      unsigned char low = taken == 1 ? rule.low : 0x80, high = taken == 1 ? rule.high : 0xBF;
      if (c < low || c > high) break;
      code = (code << 6) | (c & 0x3F);
      ++taken;
    }
    if (taken <= rule.continuations) {
      // A valid beginning cut off by the end of the input waits for the
      // rest; one cut off by a byte that cannot continue it is malformed.
      if (i + taken == count) break;
      out[j++] = UNICHAR_REPLACEMENT;
      result = -1;
      i += taken;
      continue;
    }
    out[j++] = multibyte_unit(code);
    i += taken;
  }
  if (remaining) *remaining = count - i;
  if (decoded) *decoded = j;
  return result;
}

extern "C" void ucsprint(FILE* stream, const UNICHAR* in, int count) {
  for (int i = 0; i < count; ++i) {
    UNICHAR u = in[i];
    if (u < 0x20)
      fprintf(stream, "^%c", u + 64);
    else if (u == '^')
      fputs("^^", stream);
    else if (u < 0x7F)
      fputc(u, stream);
    else
      fprintf(stream, "&#%04x;", u);
  }
}

extern "C" UNICHAR* ucscopy(UNICHAR* dest, const char* src, size_t n) {
  size_t i = 0;
  for (; i < n && src[i]; ++i) dest[i] = static_cast<unsigned char>(src[i]);
  for (; i < n; ++i) dest[i] = 0;
  return dest + n;
}

extern "C" UNICHAR* ucsncpy(UNICHAR* dest, const UNICHAR* src, size_t n) {
  size_t i = 0;
  for (; i < n && src[i]; ++i) dest[i] = src[i];
  for (; i < n; ++i) dest[i] = 0;
  return dest + n;
}

extern "C" int ucslen(const UNICHAR* s) {
  int n = 0;
  while (s[n]) ++n;
  return n;
}

extern "C" UNICHAR* ucschr(const UNICHAR* s, UNICHAR c) {
  for (;; ++s) {
    if (*s == c) return const_cast<UNICHAR*>(s);
    if (!*s) return nullptr;
  }
}

extern "C" UNICHAR* ucsrchr(const UNICHAR* s, UNICHAR c) {
  const UNICHAR* found = nullptr;
  for (;; ++s) {
    if (*s == c) found = s;
    if (!*s) return const_cast<UNICHAR*>(found);
  }
}

extern "C" int ucscmp(const UNICHAR* a, const UNICHAR* b) {
  while (*a && *a == *b) ++a, ++b;
  return static_cast<int>(*a) - static_cast<int>(*b);
}

extern "C" int ucsncmp(const UNICHAR* a, const UNICHAR* b, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (a[i] != b[i]) return static_cast<int>(a[i]) - static_cast<int>(b[i]);
    if (!a[i]) return 0;
  }
  return 0;
}

extern "C" UNICHAR* ucsstr(const UNICHAR* s, const UNICHAR* pattern) {
  if (!*pattern) return const_cast<UNICHAR*>(s);
  for (; *s; ++s) {
    size_t k = 0;
    while (pattern[k] && s[k] == pattern[k]) ++k;
    if (!pattern[k]) return const_cast<UNICHAR*>(s);
  }
  return nullptr;
}

extern "C" int ucsspn(const UNICHAR* s, const UNICHAR* set) {
  int n = 0;
  while (s[n] && in_set(set, s[n])) ++n;
  return n;
}

extern "C" int ucscspn(const UNICHAR* s, const UNICHAR* set) {
  int n = 0;
  while (s[n] && !in_set(set, s[n])) ++n;
  return n;
}
