// What of a paste may reach a program that asked for bracketed paste.
#ifndef VIVAR_PASTETEXT_H
#define VIVAR_PASTETEXT_H

#include "vivar/unistring.h"

// Copies `count` characters of pasted text to `out` (room for `count`)
// without the control characters a program would take as keys rather than
// text: everything below a space except TAB, LF and CR, DEL and the C1
// controls. The markers ESC [ 200 ~ and ESC [ 201 ~ go as a whole, so that
// none of their text is left behind; with every ESC gone, the text can
// neither end the bracket early nor make a new marker. Returns the count
// kept.
int vivarCleanPaste(const UNICHAR* chars, int count, UNICHAR* out);

#endif
