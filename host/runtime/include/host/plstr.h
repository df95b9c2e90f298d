// Null-tolerant C string helpers.
#ifndef HOST_PLSTR_H
#define HOST_PLSTR_H

#include <stddef.h>

#include "host/prtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

// strcmp where null sorts before every string and equals only null.
PRIntn PL_strcmp(const char* a, const char* b);
PRIntn PL_strcasecmp(const char* a, const char* b);
PRUint32 PL_strlen(const char* s);
// A copy from the host allocator (null for null input), freed with PL_strfree.
char* PL_strdup(const char* s);
void PL_strfree(char* s);

#ifdef __cplusplus
}
#endif

#endif
