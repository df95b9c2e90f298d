// Trace lines of the terminal component (trace-log module 2). Errors and
// warnings go straight to tlog_message and always print.
#ifndef VORNIX_KEXVORNIXLOG_H
#define VORNIX_KEXVORNIXLOG_H

#include "tlog/tlog.h"

#define VRNX_TLOG_MODULE 2

// VRNX_TRACE(":kexZureVizu::Write:", 20, ("count=%d\n", count));
#define VRNX_TRACE(name, level, args) TLOG_TRACE(VRNX_TLOG_MODULE, name, level, args)

#endif
