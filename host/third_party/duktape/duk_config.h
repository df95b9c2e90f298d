/* The engine's configuration as Debian ships it, plus what the host needs:
 * the interrupt counter with an execution-time check, so that a runaway
 * page script is stopped, and C++ exceptions for script errors, so that an
 * error thrown through a binding runs the binding's destructors instead of
 * jumping over them. The engine's source is compiled as C++ with this file
 * found first. */
#ifndef VO_DUK_CONFIG_WRAPPER_H
#define VO_DUK_CONFIG_WRAPPER_H

#include VO_DUK_DEBIAN_CONFIG

#undef DUK_USE_INTERRUPT_COUNTER
#define DUK_USE_INTERRUPT_COUNTER
#undef DUK_USE_EXEC_TIMEOUT_CHECK
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) voScriptTimeLimitPassed(udata)
#undef DUK_USE_CPP_EXCEPTIONS
#define DUK_USE_CPP_EXCEPTIONS
#include <exception>
#include <stdexcept>

/* Defined by the host's script heap: non-zero once the running script has
 * used up its time. */
int voScriptTimeLimitPassed(void* heapData);

#endif
