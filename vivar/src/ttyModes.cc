/*
 * Each query asks the pseudo-terminal's master afresh and caches nothing, so an answer holds only
 * for the moment of the call.
 */
#include "ttyModes.h"

#include <termios.h>
#include <unistd.h>

VivarTtyModes vivarTtyModes(const VivarTerminal* term) {
  VivarTtyModes modes = {0, 1, 1};
  struct termios t;
  if (!term->usesPty || tcgetattr(term->pty.ptyFD, &t) != 0) return modes;
  modes.known = 1;
  modes.canonical = (t.c_lflag & ICANON) ? 1 : 0;
  modes.echo = (t.c_lflag & ECHO) ? 1 : 0;
  return modes;
}

int vivarTtyReadsSecret(const VivarTerminal* term) {
  if (!term->usesPty) return 0;
  VivarTtyModes modes = vivarTtyModes(term);
  if (!modes.known) return 1;
  return modes.canonical && !modes.echo;
}

int vivarTtyReadsSingleKeys(const VivarTerminal* term) {
  if (term->commandNumber != 0) return 0;
  VivarTtyModes modes = vivarTtyModes(term);
  // Unknown modes give 0 here but 1 in vivarTtyReadsSecret: doubt keeps text private without
  // forcing single-key input.
  return modes.known && !modes.canonical;
}

pid_t vivarTtyForeground(const VivarTerminal* term) {
  return term->usesPty ? tcgetpgrp(term->pty.ptyFD) : -1;
}
