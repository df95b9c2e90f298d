// Terminal-table internals shared with the read engine.
#ifndef VIVAR_VIVARMANAGER_H
#define VIVAR_VIVARMANAGER_H

#include "vivarRecords.h"

// Queues the pending shell-init commands as typed input: all of them, or the
// highest one only. 0 or -1.
int vivarShellInit(VivarTerminal* term, int all);

// Closes an open terminal: ends its child and releases its descriptors.
int vivarClose(VivarTerminal* term);

// The shell kind named by the last path component of `program`.
int vivarDetectProcessType(const char* program);

// 1 when `cookie` holds only characters a session cookie is made of.
int vivarCookieIsSafe(const char* cookie);

#endif
