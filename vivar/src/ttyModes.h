// The line-discipline modes that the program on a terminal's
// pseudo-terminal has set, read from the master side.
#ifndef VIVAR_TTYMODES_H
#define VIVAR_TTYMODES_H

#include "vivarRecords.h"

typedef struct VivarTtyModes {
  int known;      // 0 on pipes, or when the modes could not be read
  int canonical;  // the program reads whole lines
  int echo;       // the system echoes what is typed
} VivarTtyModes;

VivarTtyModes vivarTtyModes(const VivarTerminal* term);

// 1 while the program reads a line with echo off, as password prompts do
// (line editors that echo by themselves turn canonical mode off as well), or
// when the modes cannot be read on a pseudo-terminal: typed text must then
// stay private.
int vivarTtyReadsSecret(const VivarTerminal* term);

// 1 while keys must reach the program one by one as they are typed: it
// reads single keys (canonical mode off) and shows no prompt of a line
// editor (a shell's or an interpreter's, which edits the line itself but
// is edited here like any prompt line).
int vivarTtyReadsSingleKeys(const VivarTerminal* term);

// The foreground process group of the pseudo-terminal, or -1.
pid_t vivarTtyForeground(const VivarTerminal* term);

#endif
