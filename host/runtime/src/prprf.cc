/*
 * Formats text through vsnprintf, either into the caller's buffer with truncation or into a host
 * block sized to fit. PR_snprintf only forwards its arguments, so PR_vsnprintf sets the rules for
 * both.
 */
#include "host/prprf.h"

#include <cstdio>
#include <cstring>

#include "host/prmem.h"

extern "C" PRUint32 PR_vsnprintf(char* out, PRUint32 outlen, const char* fmt, va_list ap) {
  if (!out || outlen == 0 || !fmt) return static_cast<PRUint32>(-1);
  // n is the untruncated length: "hello" with outlen 4 stores "hel", n is 5 and the result is 3.
  int n = std::vsnprintf(out, outlen, fmt, ap);
  if (n < 0) {
    out[0] = '\0';
    return static_cast<PRUint32>(-1);
  }
  // Truncated output still counts only what was stored.
  return static_cast<PRUint32>(n) < outlen ? static_cast<PRUint32>(n) : outlen - 1;
}

extern "C" PRUint32 PR_snprintf(char* out, PRUint32 outlen, const char* fmt, ...) {
  va_list ap;
  va_start(ap, fmt);
  PRUint32 n = PR_vsnprintf(out, outlen, fmt, ap);
  va_end(ap);
  return n;
}

extern "C" char* PR_smprintf(const char* fmt, ...) {
  if (!fmt) return nullptr;
  va_list ap, ap2;
  va_start(ap, fmt);
  // The measuring pass uses up ap, so the writing pass needs its own copy.
  va_copy(ap2, ap);
  int n = std::vsnprintf(nullptr, 0, fmt, ap);
  va_end(ap);
  char* out = nullptr;
  if (n >= 0) {
    out = static_cast<char*>(PR_Malloc(static_cast<size_t>(n) + 1));
    if (out) std::vsnprintf(out, static_cast<size_t>(n) + 1, fmt, ap2);
  }
  va_end(ap2);
  return out;
}

extern "C" void PR_smprintf_free(char* text) {
  PR_Free(text);
}
