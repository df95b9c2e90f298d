/*
 * Thin wrappers over the compiler's __atomic built-ins, all sequentially consistent, so threads
 * agree on one order of these operations; value must point to a live counter.
 */
#include "host/pratom.h"

extern "C" PRInt32 PR_AtomicIncrement(PRInt32* value) {
  return __atomic_add_fetch(value, 1, __ATOMIC_SEQ_CST);
}

extern "C" PRInt32 PR_AtomicDecrement(PRInt32* value) {
  return __atomic_sub_fetch(value, 1, __ATOMIC_SEQ_CST);
}

extern "C" PRInt32 PR_AtomicAdd(PRInt32* value, PRInt32 delta) {
  return __atomic_add_fetch(value, delta, __ATOMIC_SEQ_CST);
}

extern "C" PRInt32 PR_AtomicSet(PRInt32* value, PRInt32 newValue) {
  return __atomic_exchange_n(value, newValue, __ATOMIC_SEQ_CST);
}
