// The escape-sequence unit: what the output processing calls when it meets
// ESC, and the character and row edits that sequences (and insert mode and
// scrolling) make.
#ifndef VIVAR_VIVARESCAPE_H
#define VIVAR_VIVARESCAPE_H

#include "vivarRecords.h"

// Edit actions of vivarInsDelEraseChar and vivarInsDelEraseLine.
enum {
  VIVAR_EDIT_INSERT = 0,          // blanks / blank rows at the position
  VIVAR_EDIT_DELETE = 1,          // characters / rows at the position
  VIVAR_EDIT_ERASE = 2,           // `count` characters / rows to blanks
  VIVAR_EDIT_ERASE_TO_END = 3,    // characters: cursor to the end of the row or line
  VIVAR_EDIT_ERASE_TO_CURSOR = 4  // characters: start of the row or line to the cursor
};

// The stream announcement: ESC ] 7700 ; kind [ ; cookie ] BEL (or ESC \).
#define VIVAR_STREAM_OSC 7700

// Interprets the sequence at `chars[0]` (an ESC). Returns below 0 on
// failure, 1 when the sequence needs more characters (nothing used), else
// 0 with *used set to the characters it took. Opcodes it sets end the
// current interpretation pass.
int vivarProcessEscape(VivarTerminal* term, const UNICHAR* chars, int count, const uint16_t* styles,
                       int* used, int* opcodes, int* opvals, int* opRow);

// Inserts, deletes or erases `count` characters at the cursor, in the
// cursor's screen row (screen mode) or in the output line (line mode).
int vivarInsDelEraseChar(VivarTerminal* term, int count, int action);

// Acts on `count` screen rows starting at `row` and going down. Insert and
// delete work inside the scrolling region (rows enter and leave at its
// bottom); erase blanks the rows.
int vivarInsDelEraseLine(VivarTerminal* term, int count, int row, int action);

#endif
