// Fixed-width types of the host runtime.
#ifndef HOST_PRTYPES_H
#define HOST_PRTYPES_H

#include <stdint.h>

typedef int32_t PRInt32;
typedef uint32_t PRUint32;
typedef int64_t PRInt64;
typedef uint64_t PRUint64;
typedef int PRIntn;
typedef int PRBool;
#define PR_TRUE 1
#define PR_FALSE 0

#endif
