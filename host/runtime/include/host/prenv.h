// Host access to the process environment.
#ifndef HOST_PRENV_H
#define HOST_PRENV_H

#ifdef __cplusplus
extern "C" {
#endif

// The value of environment variable `name`, or null when it is unset. The
// text belongs to the environment: do not free or modify it.
const char* PR_GetEnv(const char* name);

#ifdef __cplusplus
}
#endif

#endif
