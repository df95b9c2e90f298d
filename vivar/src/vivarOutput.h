// Output processing: receiving and decoding the child's output, and
// interpreting it in line, screen and stream mode.
#ifndef VIVAR_VIVAROUTPUT_H
#define VIVAR_VIVAROUTPUT_H

#include <string.h>

#include "vivarRecords.h"

// Reads what the child wrote (standard error too when `errors`) and decodes
// it into decodedOutput. Characters decoded, -1 on a read error, -2 when the
// child's output has ended.
int vivarReceiveData(VivarTerminal* term, int errors);

// A line editor wipes its line and draws its prompt again (after a change
// of the window size): the line holds no more than the start of the prompt
// the program waits at. It still waits at that prompt meanwhile.
int vivarRedrawingIdlePrompt(const VivarTerminal* term);

// Interprets decoded characters until something for the caller results.
int vivarProcessOutput(VivarTerminal* term, int* opcodes, int* opvals, int* opRow);

// 1 in screen mode while rows changed that the caller has not been given.
int vivarScreenModified(const VivarTerminal* term);

void vivarClearOutputLine(VivarTerminal* term);
int vivarClearOutputScreen(VivarTerminal* term);
int vivarSwitchToLineMode(VivarTerminal* term);
int vivarSwitchToScreenMode(VivarTerminal* term);
// Returns to line mode when the program that drew a screen without the
// alternate screen no longer reads single keys (canonical mode is back, or
// another process group has the terminal). 1 when it did, 0 when not, -1.
int vivarEndSingleKeyScreen(VivarTerminal* term);
int vivarSwitchToStreamMode(VivarTerminal* term, int streamOpcodes, const UNICHAR* terminator);

// LF in screen mode: down one row, or scroll the region at its bottom row.
void vivarScreenLineFeed(VivarTerminal* term, int* opcodes, int* opvals, int* opRow);

// Moves the decoded characters to the start of their buffer; everything but
// the interpretation pass expects them there.
inline void vivarDecodedCompact(VivarOutput* out) {
  if (out->decodedStart == 0) return;
  memmove(out->decodedOutput, out->decodedOutput + out->decodedStart,
          out->decodedChars * sizeof(UNICHAR));
  memmove(out->decodedStyle, out->decodedStyle + out->decodedStart,
          out->decodedChars * sizeof(uint16_t));
  out->decodedStart = 0;
}

// Screen cell access (row 0 is the bottom row).
inline UNICHAR* vivarScreenRow(VivarTerminal* term, int row) {
  return term->output.screenChars + static_cast<long>(row) * term->nCols;
}
inline uint16_t* vivarScreenStyleRow(VivarTerminal* term, int row) {
  return term->output.screenStyles + static_cast<long>(row) * term->nCols;
}

// Marks column `col` of `row` as changed.
inline void vivarMarkModified(VivarTerminal* term, int row, int col) {
  int& first = term->output.modifiedCol[row];
  if (first < 0 || col < first) first = col;
}

#endif
