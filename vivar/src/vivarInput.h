// Input processing: line editing of what the caller types.
#ifndef VIVAR_VIVARINPUT_H
#define VIVAR_VIVARINPUT_H

#include "vivarRecords.h"

int vivarPlainTextInput(VivarTerminal* term, const UNICHAR* chars, int count, int* opcodes);
// The caller's init command, typed into the edited line and entered with
// its echo awaited, whatever the shell's line modes when it goes out: its
// line editor may already read single keys before its first prompt is seen.
int vivarInitLineInput(VivarTerminal* term, const UNICHAR* chars, int count, int* opcodes);

// A bracketed paste: its start, its (cleaned) text and its end. A program
// that reads keys itself gets the text between ESC [ 200 ~ and ESC [ 201 ~;
// a line edited here keeps the pasted line breaks until Enter.
int vivarPasteBegin(VivarTerminal* term);
int vivarPastedTextInput(VivarTerminal* term, const UNICHAR* chars, int count, int* opcodes);
int vivarPasteEnd(VivarTerminal* term);
int vivarInsertChar(VivarInput* input, UNICHAR c);
int vivarDeleteGlyphs(VivarInput* input, int count);
void vivarClearInputLine(VivarTerminal* term);
void vivarSwitchToRawMode(VivarTerminal* term);
int vivarCancelCompletion(VivarTerminal* term);
// Sends the input line (up to the cursor for a completion request) and the
// terminator to the child, and keeps the prompt and line for echo matching.
int vivarSendLine(VivarTerminal* term, UNICHAR terminator, int echoControl, int completion);

// The output line that may have been the echo of the oldest line sent has
// ended: the echo of the next line sent, if any, is awaited now.
void vivarEchoEnded(VivarTerminal* term);

#endif
