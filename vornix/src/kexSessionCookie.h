// The session cookie: "vornix=" followed by lower-case hexadecimal digits.
// It is the document's cookie, the shell's VIVAR_COOKIE and the proof that a
// script call comes from the terminal's own document.
#ifndef VORNIX_KEXSESSIONCOOKIE_H
#define VORNIX_KEXSESSIONCOOKIE_H

#include "host/voString.h"

class kexSessionCookie {
 public:
  kexSessionCookie() = delete;

  // The name of the pair, with its "=".
  static const char kPrefix[];
  // The terminal library keeps at most this many characters of a cookie; a
  // longer one would reach the shell cut short.
  static constexpr size_t kMaxLength = 63;

  // True when `given` is the whole of `expected`. The time taken depends on
  // the lengths only, never on where the texts differ. Nothing matches an
  // empty or null cookie.
  static bool Matches(const voString& expected, const PRUnichar* given);

  // Finds the "vornix" pair among the document's "name=value; ..." cookies.
  // Only a value of lower-case hexadecimal digits that fits the terminal is
  // taken: then `cookie` becomes the pair ("vornix=<value>") and the result is
  // true.
  static bool FindReusable(const voString& documentCookies, voString& cookie);
};

#endif
