// Host allocator. Memory handed across the host's interfaces comes from here
// and goes back here.
#ifndef HOST_PRMEM_H
#define HOST_PRMEM_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

// Returns a new block of `size` bytes (at least one byte is allocated for a
// zero size), or null when memory is exhausted.
void* PR_Malloc(size_t size);

// Like PR_Malloc, with the block cleared to zero bytes.
void* PR_Calloc(size_t count, size_t size);

// Releases a block from PR_Malloc or PR_Calloc; null is ignored.
void PR_Free(void* ptr);

#ifdef __cplusplus
}
#endif

#endif
