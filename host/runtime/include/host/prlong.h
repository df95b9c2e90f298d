// 64-bit arithmetic helpers, kept for code written against a runtime whose
// 64-bit integers were not native.
#ifndef HOST_PRLONG_H
#define HOST_PRLONG_H

#include "host/prtypes.h"

#ifdef __cplusplus
extern "C" {
#endif

PRInt64 LL_Zero(void);
PRInt64 LL_MaxInt(void);
PRInt64 LL_MinInt(void);

#ifdef __cplusplus
}
#endif

#define LL_IS_ZERO(a) ((a) == 0)
#define LL_EQ(a, b) ((a) == (b))
#define LL_CMP(a, op, b) ((PRInt64)(a)op(PRInt64)(b))
#define LL_ADD(r, a, b) ((r) = (a) + (b))
#define LL_SUB(r, a, b) ((r) = (a) - (b))
#define LL_MUL(r, a, b) ((r) = (a) * (b))
#define LL_DIV(r, a, b) ((r) = (b) ? (a) / (b) : 0)
#define LL_I2L(l, i) ((l) = (PRInt64)(i))
#define LL_L2I(i, l) ((i) = (PRInt32)(l))

#endif
