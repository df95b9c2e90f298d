/*
 * Converts between UTF-16, UTF-8 and ASCII text and copies strings into host-allocated buffers.
 * Malformed input does not fail: the Unicode converters put U+FFFD in its place and carry on.
 */
#include "host/voString.h"

#include <cstring>

#include "host/prmem.h"

namespace {

// Changes A to Z only, independent of locale; other characters pass through.
char16_t AsciiLower(char16_t c) {
  return (c >= u'A' && c <= u'Z') ? c + 32 : c;
}

}  // namespace

// Picks the length by range, with the lead byte carrying the top bits and each further byte six
// more. U+20AC takes three bytes: E2 82 AC. The value is not checked, so callers filter out
// surrogates and anything above 0x10FFFF.
void VO_AppendUTF8(std::string& out, uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

size_t VO_StrLen(const PRUnichar* text) {
  if (!text) return 0;
  size_t n = 0;
  while (text[n]) ++n;
  return n;
}

voString voString::FromRaw(const PRUnichar* text) {
  return text ? voString(text) : voString();
}

voString voString::FromRaw(const PRUnichar* text, size_t length) {
  return text ? voString(text, length) : voString();
}

voString voString::FromASCII(const char* text) {
  voString s;
  s.AppendASCII(text);
  return s;
}

voString voString::FromUTF8(const std::string& text) {
  return VO_ConvertUTF8toUTF16(text);
}

bool voString::EqualsASCII(const char* text) const {
  // Null is treated as the empty string, here and in the case-insensitive comparison.
  if (!text) return empty();
  size_t n = std::strlen(text);
  if (n != size()) return false;
  for (size_t i = 0; i < n; ++i)
    if ((*this)[i] != static_cast<unsigned char>(text[i])) return false;
  return true;
}

bool voString::LowerCaseEqualsASCII(const char* text) const {
  if (!text) return empty();
  size_t n = std::strlen(text);
  if (n != size()) return false;
  for (size_t i = 0; i < n; ++i)
    if (AsciiLower((*this)[i]) != AsciiLower(static_cast<unsigned char>(text[i]))) return false;
  return true;
}

void voString::AppendASCII(const char* text) {
  if (!text) return;
  // The cast keeps bytes above 0x7F from being sign-extended: 0xE9 becomes U+00E9, not U+FFE9.
  for (; *text; ++text) push_back(static_cast<unsigned char>(*text));
}

void voString::AppendInt(long value) {
  AppendASCII(std::to_string(value).c_str());
}

voString voString::ToLowerCaseASCII() const {
  voString s(*this);
  for (auto& c : s) c = AsciiLower(c);
  return s;
}

std::string voString::ToUTF8() const {
  return VO_ConvertUTF16toUTF8(*this);
}

voCString VO_ConvertUTF16toUTF8(const std::u16string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    // A high surrogate counts only with a low one right after it. D83D DE00 gives 0x10000 + (0x3D
    // << 10) + 0x200 = 0x1F600, and the extra increment skips the second half. A surrogate without
    // its partner becomes U+FFFD.
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;
    }
    VO_AppendUTF8(out, c);
  }
  return out;
}

voString VO_ConvertUTF8toUTF16(const std::string& text) {
  voString out;
  // Enough for any input, since no sequence yields more UTF-16 units than it has bytes.
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    unsigned char b = s[i];
    uint32_t cp;
    size_t len;
    if (b < 0x80) {
      cp = b;
      len = 1;
    } else if ((b & 0xE0) == 0xC0) {
      cp = b & 0x1F;
      len = 2;
    } else if ((b & 0xF0) == 0xE0) {
      cp = b & 0x0F;
      len = 3;
    } else if ((b & 0xF8) == 0xF0) {
      cp = b & 0x07;
      len = 4;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    // The length is tested before any continuation byte is read, so a sequence cut off at the end
    // stays within the buffer.
    bool ok = i + len <= n;
    for (size_t k = 1; ok && k < len; ++k) {
      if ((s[i + k] & 0xC0) != 0x80)
        ok = false;
      else
        cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Smallest code point allowed for each length, indexed by len. It rejects overlong forms: C0
    // 80 decodes to 0, which is below 0x80.
    static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Steps over one byte only, so decoding resumes at the next byte. A truncated E2 82
      // therefore gives two U+FFFD.
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      // For 0x1F600 this leaves 0xF600; the top ten bits give D83D and the low ten DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += len;
  }
  return out;
}

voCString VO_LossyConvertUTF16toASCII(const std::u16string& text) {
  std::string out(text.size(), '\0');
  // Keeps the low byte only, so U+0141 comes out as 0x41, the letter A.
  for (size_t i = 0; i < text.size(); ++i) out[i] = static_cast<char>(text[i] & 0xFF);
  return out;
}

// The buffer comes from PR_Malloc and belongs to the caller. It is null when the allocation fails.
// Nulls inside the text are copied, but a reader that goes by the terminator stops at the first.
PRUnichar* VO_CopyToHostUCS2(const std::u16string& text) {
  auto* p = static_cast<PRUnichar*>(PR_Malloc((text.size() + 1) * sizeof(PRUnichar)));
  if (!p) return nullptr;
  if (!text.empty()) std::memcpy(p, text.data(), text.size() * sizeof(PRUnichar));
  p[text.size()] = 0;
  return p;
}

char* VO_CopyToHost(const std::string& text) {
  auto* p = static_cast<char*>(PR_Malloc(text.size() + 1));
  if (!p) return nullptr;
  if (!text.empty()) std::memcpy(p, text.data(), text.size());
  p[text.size()] = 0;
  return p;
}

char* VO_CopyToHostUTF8(const std::u16string& text) {
  return VO_CopyToHost(VO_ConvertUTF16toUTF8(text));
}
