// Numeric codes that cross the vivar_* interface.
#ifndef VIVAR_VIVARCODES_H
#define VIVAR_VIVARCODES_H

// Size of the terminal table.
#define MAXTERM 256

// Largest screen the terminal keeps (rows are tracked per row in a fixed
// array; a row becomes an output line, which holds at most 4095 characters).
#define VIVAR_MAX_ROWS 1024
#define VIVAR_MAX_COLS 4095

// Options: bits of `options`.
#define VIVAR_OPT_RAW 0x1
#define VIVAR_OPT_CANONICAL 0x2
#define VIVAR_OPT_NOCOMPLETION 0x4
#define VIVAR_OPT_NOMETA 0x8
#define VIVAR_OPT_NOECHO 0x10
#define VIVAR_OPT_NOPTY 0x40
#define VIVAR_OPT_NONUL 0x80
#define VIVAR_OPT_STDERR 0x400

// Process types (-1 asks vivar_open to detect the type from the program name).
#define VIVAR_SHELL_UNKNOWN 0
#define VIVAR_SHELL_SH 1
#define VIVAR_SHELL_KSH 2
#define VIVAR_SHELL_BASH 3
#define VIVAR_SHELL_CSH 4
#define VIVAR_SHELL_TCSH 5

// Input modes.
#define VIVAR_INPUT_RAW 0
#define VIVAR_INPUT_CANONICAL 1
#define VIVAR_INPUT_EDIT 2
#define VIVAR_INPUT_COMPLETION 3

// Output modes.
#define VIVAR_OUTPUT_STREAM 0
#define VIVAR_OUTPUT_SCREEN 1
#define VIVAR_OUTPUT_LINE 2

// Per-character styles (16-bit): one kind of character, with the display
// attributes that escape sequences set in the bits from 0x100 up. A blank
// screen cell is plain output (4); an underlined output character is 0x204.
#define VIVAR_STYLE_PROMPT 0x1
#define VIVAR_STYLE_INPUT 0x2
#define VIVAR_STYLE_STDOUT 0x4
#define VIVAR_STYLE_STDERR 0x8
#define VIVAR_STYLE_INJECTED 0x10
#define VIVAR_STYLE_BOLD 0x100
#define VIVAR_STYLE_UNDERLINE 0x200
#define VIVAR_STYLE_BLINK 0x400
#define VIVAR_STYLE_INVERSE 0x800
// The kinds of character, below the attributes.
#define VIVAR_STYLE_KINDS 0xFF

// Data types of vivar_write and of the input-buffer pipe's records.
#define VIVAR_WRITE_PLAIN_INPUT 0
#define VIVAR_WRITE_XML_INPUT 1
#define VIVAR_WRITE_PLAIN_OUTPUT 2
#define VIVAR_WRITE_CLOSE 3

// Opcodes returned by vivar_read, as bits.
#define VIVAR_OP_STREAM 0x1
#define VIVAR_OP_SCREEN 0x2
#define VIVAR_OP_LINE 0x4
#define VIVAR_OP_BELL 0x8
#define VIVAR_OP_CLEAR 0x10
#define VIVAR_OP_INSERT 0x20
#define VIVAR_OP_DELETE 0x40
#define VIVAR_OP_SCROLL 0x80
#define VIVAR_OP_INPUT 0x100
#define VIVAR_OP_PROMPT 0x200
#define VIVAR_OP_OUTPUT 0x400
#define VIVAR_OP_META 0x800
#define VIVAR_OP_COMPLETION 0x1000
#define VIVAR_OP_NEWLINE 0x2000
#define VIVAR_OP_ALTNEWLINE 0x4000
#define VIVAR_OP_STREAMERROR 0x8000
// Stream kinds, set when stream mode begins.
#define VIVAR_OP_COOKIE 0x10000
#define VIVAR_OP_DOCSTREAM 0x20000
#define VIVAR_OP_XMLSTREAM 0x40000
#define VIVAR_OP_JSSTREAM 0x80000

// Editing keys, indexes into `controlChars`.
#define TTYINTERRUPT 0
#define TTYERASE 1
#define TTYKILL 2
#define TTYEOF 3
#define TTYSUSPEND 4
#define TTYREPRINT 5
#define TTYDISCARD 6
#define TTYWORDERASE 7

#endif
