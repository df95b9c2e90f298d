#include "vivar/unistring.h"

namespace {

bool is_continuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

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
    int length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 0;
    if (length == 0 || b >= 0xF5) {
      // A continuation byte where a lead is expected, or a lead that no
      // valid sequence starts with: skipped.
      result = -1;
      ++i;
      continue;
    }
    if (count - i < length) {
      // Leave an incomplete tail for the next call, but only when what has
      // arrived so far can still become a valid sequence.
      bool can_complete = true;
      for (int k = 1; k < count - i; ++k) can_complete = can_complete && is_continuation(in[i + k]);
      if (can_complete) break;
    }
    int valid = 1;
    while (valid < length && i + valid < count && is_continuation(in[i + valid])) ++valid;
    if (valid < length) {
      // A lead byte cut short by a byte that does not continue it. Only the
      // lead is consumed, so the byte after it is decoded in its own right
      // instead of being swallowed into a wrong character.
      out[j++] = UNICHAR_REPLACEMENT;
      result = -1;
      ++i;
      continue;
    }
    if (length == 2) {
      out[j++] = static_cast<UNICHAR>(((b & 0x1F) << 6) | (in[i + 1] & 0x3F));
    } else if (length == 3) {
      out[j++] =
          static_cast<UNICHAR>(((b & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
    } else {
      // Beyond U+FFFF: UCS-2 cannot hold it.
      out[j++] = UNICHAR_REPLACEMENT;
    }
    i += length;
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
