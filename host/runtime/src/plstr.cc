/*
 * Null-tolerant wrappers over the C string functions, with copies taken from PR_Malloc and
 * returned through PR_Free.
 */
#include "host/plstr.h"

#include <strings.h>

#include <cstring>

#include "host/prmem.h"

extern "C" PRIntn PL_strcmp(const char* a, const char* b) {
  // A null operand settles the result without reading text: null against "a" gives 0 - 1 = -1, two
  // nulls give 0.
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  return std::strcmp(a, b);
}

extern "C" PRIntn PL_strcasecmp(const char* a, const char* b) {
  if (!a || !b) return (a ? 1 : 0) - (b ? 1 : 0);
  return strcasecmp(a, b);
}

extern "C" PRUint32 PL_strlen(const char* s) {
  return s ? static_cast<PRUint32>(std::strlen(s)) : 0;
}

extern "C" char* PL_strdup(const char* s) {
  if (!s) return nullptr;
  size_t n = std::strlen(s) + 1;
  char* p = static_cast<char*>(PR_Malloc(n));
  if (p) std::memcpy(p, s, n);
  return p;
}

extern "C" void PL_strfree(char* s) {
  PR_Free(s);
}
