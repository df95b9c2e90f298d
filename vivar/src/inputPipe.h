// Writing whole records to a terminal's non-blocking input-buffer pipe.
//
// A record is a 16-bit character count, a 16-bit data type and that many
// UCS-2 units, in the machine's byte order. The reader and the writers are
// usually the same thread, so the pipe never blocks: a record the pipe takes
// only in part keeps its rest in the terminal's overflow, ahead of later
// records; a pipe with no room at all is an error the writer reports.
#ifndef VIVAR_INPUTPIPE_H
#define VIVAR_INPUTPIPE_H

#include "vivarRecords.h"

// Creates the pipe (both ends close-on-exec and non-blocking). 0 or -1.
int vivarInputPipeCreate(VivarTerminal* term);

// Queues one record of `count` (0 to 4095) units. 0, or -1 when the pipe is
// full (nothing of the record was queued) or closed.
int vivarInputPipeWrite(VivarTerminal* term, int type, const UNICHAR* chars, int count);

// Bytes the pipe takes now without refusing a record: its free room and
// none of what the overflow still holds. -1 when it cannot be told.
int vivarInputPipeRoom(VivarTerminal* term);

// Moves what the overflow holds into the pipe as far as it has room; called by
// the reader after it has made room.
void vivarInputPipeFlush(VivarTerminal* term);

// Closes both ends.
void vivarInputPipeClose(VivarTerminal* term);

#endif
