/*
 * Wraps the C allocator so that a zero-sized request still asks for one byte.
 */
#include "host/prmem.h"

#include <cstdint>
#include <cstdlib>

extern "C" void* PR_Malloc(size_t size) { return std::malloc(size ? size : 1); }

extern "C" void* PR_Calloc(size_t count, size_t size) {
  if (count == 0 || size == 0) return std::calloc(1, 1);
  // Dividing first detects a product that would not fit size_t.
  if (count > SIZE_MAX / size) return nullptr;
  return std::calloc(count, size);
}

extern "C" void PR_Free(void* ptr) { std::free(ptr); }
