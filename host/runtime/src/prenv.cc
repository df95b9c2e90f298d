/*
 * Looks variables up with getenv, treating a null name as unset.
 */
#include "host/prenv.h"

#include <cstdlib>

extern "C" const char* PR_GetEnv(const char* name) {
  if (!name) return nullptr;
  return std::getenv(name);
}
