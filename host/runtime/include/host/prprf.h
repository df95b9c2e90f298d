// Bounded formatted output.
#ifndef HOST_PRPRF_H
#define HOST_PRPRF_H

#include <stdarg.h>

#include "host/prtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// printf-style formatting into out, at most outlen bytes including the
// terminator; the output is always terminated when outlen > 0. Returns the
// number of bytes stored before the terminator, or (PRUint32)-1 when out is
// null, outlen is 0 or the format is rejected.
PRUint32 PR_snprintf(char* out, PRUint32 outlen, const char* fmt, ...)
    __attribute__((format(printf, 3, 4)));
PRUint32 PR_vsnprintf(char* out, PRUint32 outlen, const char* fmt, va_list ap);

// A new string from the host allocator holding the formatted text (free with
// PR_smprintf_free), or null.
char* PR_smprintf(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
void PR_smprintf_free(char* text);

#ifdef __cplusplus
}
#endif

#endif
