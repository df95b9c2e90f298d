// Writing to the child's input, the lowest layer of the library: it calls
// nothing of the others.
#ifndef VIVAR_CHILDINPUT_H
#define VIVAR_CHILDINPUT_H

#include "vivarRecords.h"

// The descriptor the child reads its input from.
int vivarChildInputFD(const VivarTerminal* term);

// Sends characters (as UTF-8) or bytes to the child's input. Bytes that a
// full pseudo-terminal does not take are kept and sent when it drains.
int vivarSendData(VivarTerminal* term, const UNICHAR* chars, int count);
int vivarSendChar(VivarTerminal* term, const unsigned char* bytes, int count);

// Writes the bytes kept for the child as far as it takes them. 0 or -1.
int vivarFlushChildInput(VivarTerminal* term);

#endif
