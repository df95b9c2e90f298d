// The line-terminal library's interface: terminals known by a small index,
// each running a shell or command on a pseudo-terminal or on pipes.
//
// Results: 0 success, -1 error, -2 terminal inactive or its child gone,
// -3 caller's buffer too small (vivar_read; data cut to the capacity).
#ifndef VIVAR_VIVAR_H
#define VIVAR_VIVAR_H

#include "vivar/unistring.h"
#include "vivar/vivarCodes.h"

#ifdef __cplusplus
extern "C" {
#endif

// Input callback, called when one of the terminal's descriptors is readable
// (the shape of a GDK input function): data, descriptor, condition bits
// (VIVAR_INPUT_READ, VIVAR_INPUT_EXCEPTION). It is expected to call vivar_read.
typedef void (*VivarInputCallback)(void* data, int fd, int condition);
#define VIVAR_INPUT_READ 1
#define VIVAR_INPUT_WRITE 2
#define VIVAR_INPUT_EXCEPTION 4

int vivar_init(int messageLevel);
int vivar_new(void);
int vivar_open(int index, char* const argv[], const char* cookie, const char* init_command,
               const UNICHAR* prompt_regexp, int options, int process_type, int rows, int cols,
               int x_pixels, int y_pixels, VivarInputCallback callback, void* callback_data);
int vivar_close(int index);
int vivar_delete(int index);
void vivar_close_all(void);
int vivar_setecho(int index, int echo);
// 1 when what is typed into the terminal now must stay private: echo was
// turned off with vivar_setecho, or the program reads a line with the
// terminal's echo off (as password prompts do); 0 when not. The terminal
// checks of the other calls apply (-1, -2).
int vivar_input_hidden(int index);
int vivar_resize(int index, int rows, int cols);
int vivar_setcursor(int index, int row, int col);
int vivar_write(int index, const UNICHAR* buf, int count, int datatype);
// 1 while the program on the terminal has bracketed paste on (it wrote
// ESC [ ? 2004 h, alone or among other modes, and not ESC [ ? 2004 l since),
// as far as its output has been read; 0 when not. A new child starts with
// it off. The terminal checks of the other calls apply (-1, -2).
int vivar_bracketed_paste(int index);
// Sends pasted text of any length as typed input. With bracketed paste off
// it goes exactly as vivar_write's plain input; the result is 0. With it on
// (the result is 1), control characters other than TAB, LF and CR are left
// out (the paste markers as a whole), and the text reaches a program that
// reads keys itself between ESC [ 200 ~ and ESC [ 201 ~, once for the whole
// paste; in a line the library edits, pasted line breaks stay in the line
// until Enter sends its lines. -1, -2 as for vivar_write.
int vivar_paste(int index, const UNICHAR* buf, int count);
int vivar_read(int index, int timeout, UNICHAR* buf, int count, unsigned short* style, int* opcodes,
               int* opvals, int* buf_row, int* buf_col, int* cursor_row, int* cursor_col);

#ifdef __cplusplus
}
#endif

#endif
