// Trace lines of the line-terminal library (trace-log module 1).
#ifndef VIVAR_VIVARLOG_H
#define VIVAR_VIVARLOG_H

#include "tlog/tlog.h"

#define VIVAR_TLOG_MODULE 1

// VIVAR_TRACE(":vivar_open:", 20, ("format %d\n", value));
#define VIVAR_TRACE(name, level, args) TLOG_TRACE(VIVAR_TLOG_MODULE, name, level, args)

#endif
