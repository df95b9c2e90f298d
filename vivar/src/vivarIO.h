// The read engine behind vivar_read and the sending of input to the child.
#ifndef VIVAR_VIVARIO_H
#define VIVAR_VIVARIO_H

#include "vivarRecords.h"

typedef struct VivarReadArgs {
  UNICHAR* buf;
  uint16_t* style;
  int max_count;
  int read_count;
  int opcodes;
  int opvals;
  int buf_row;
  int buf_col;
  int cursor_row;
  int cursor_col;
} VivarReadArgs;

// One read: waits up to `timeout` ms (0 none, negative forever) and returns
// one piece of news in `args`. 0, -1, -2 or -3.
int vivarRead(VivarTerminal* term, VivarReadArgs* args, int timeout);

// Processes at most one record of the input-buffer pipe. 0, -1 or -2.
int vivarWrite(VivarTerminal* term, int* opcodes);

// The steps that put one piece of news into the read arguments. 0, or -3
// when the caller's buffer was too small; -1 on failure.
int vivarReturnOutputLine(VivarTerminal* term, VivarReadArgs* args);
int vivarReturnInputLine(VivarTerminal* term, VivarReadArgs* args, int completion);
int vivarReturnScreenData(VivarTerminal* term, VivarReadArgs* args, int opcodes, int opvals,
                          int opRow);
int vivarReturnStreamData(VivarTerminal* term, VivarReadArgs* args);

#endif
