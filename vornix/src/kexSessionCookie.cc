/*
 * Compares a given cookie with the expected one, and picks a reusable cookie out of a document's
 * cookie string.
 */
#include "kexSessionCookie.h"

const char kexSessionCookie::kPrefix[] = "vornix=";

bool kexSessionCookie::Matches(const voString& expected, const PRUnichar* given) {
  if (!given || expected.empty()) return false;
  size_t givenLength = VO_StrLen(given);
  // Every unit of the expected cookie is looked at whatever the outcome, so
  // a mismatch tells nothing about how much of the guess was right.
  volatile unsigned difference = expected.size() != givenLength;
  // The expected length bounds the loop: a shorter text is filled up with zeros, and a longer one
  // has already set the difference through its length. Differences are only OR-ed in, so a later
  // match cannot clear them.
  for (size_t i = 0; i < expected.size(); ++i) {
    PRUnichar g = i < givenLength ? given[i] : 0;
    difference = difference | static_cast<unsigned>(expected[i] ^ g);
  }
  return difference == 0;
}

static bool IsLowerHex(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f');
}

static void TrimSpaces(std::u16string& s) {
  size_t begin = s.find_first_not_of(u' ');
  size_t end = s.find_last_not_of(u' ');
  s = begin == std::u16string::npos ? std::u16string() : s.substr(begin, end - begin + 1);
}

bool kexSessionCookie::FindReusable(const voString& documentCookies, voString& cookie) {
  const voString prefix = voString::FromASCII(kPrefix);
  const std::u16string name = prefix.substr(0, prefix.size() - 1);
  size_t start = 0;
  // After the last pair start is size + 1, which ends the loop. A trailing semicolon gives one
  // more, empty pair, skipped because it has no equals sign.
  while (start <= documentCookies.size()) {
    size_t end = documentCookies.find(u';', start);
    if (end == std::u16string::npos) end = documentCookies.size();
    std::u16string pair = documentCookies.substr(start, end - start);
    start = end + 1;
    TrimSpaces(pair);
    size_t equals = pair.find(u'=');
    if (equals == std::u16string::npos) continue;
    std::u16string pairName = pair.substr(0, equals);
    TrimSpaces(pairName);
    if (pairName != name) continue;
    // Only the first pair of that name counts, valid or not.
    std::u16string value = pair.substr(equals + 1);
    TrimSpaces(value);
    // The prefix takes 7 of the 63 characters, so 56 digits pass and 57 are refused. `cookie`
    // stays untouched whenever the result is false.
    if (value.empty() || prefix.size() + value.size() > kMaxLength) return false;
    for (char16_t c : value)
      if (!IsLowerHex(c)) return false;
    cookie = prefix + value;
    return true;
  }
  return false;
}
