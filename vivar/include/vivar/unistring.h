// UCS-2 strings, on which the whole line-terminal library works, and the
// converters to and from UTF-8 used at the pseudo-terminal boundary.
#ifndef VIVAR_UNISTRING_H
#define VIVAR_UNISTRING_H

#include <stddef.h>
#include <stdint.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

// One UCS-2 code unit. Characters beyond U+FFFF are not represented.
typedef uint16_t UNICHAR;

// The character that stands in for what UCS-2 cannot hold.
#define UNICHAR_REPLACEMENT 0xFFFD

// Encodes up to `count` units into at most `capacity` bytes. A unit whose
// bytes do not fit is left for the next call. Optional outs: units left,
// bytes written. No terminator is written.
void ucstoutf8(const UNICHAR* in, int count, char* out, int capacity, int* remaining, int* written);

// Decodes up to `count` bytes into at most `capacity` units, dropping NUL
// bytes when `skipNUL` is set. An incomplete sequence at the end is left
// unconsumed for the caller to prepend to the next input. Each ill-formed
// subsequence (overlong forms, surrogates, code points above U+10FFFF, bytes
// that start nothing) becomes one U+FFFD, as does a character beyond U+FFFF
// and a multibyte form of a C1 control: only a single byte ever decodes to a
// control character. Returns 0, or -1 when ill-formed bytes were met.
// Optional outs: bytes left, units written.
int utf8toucs(const char* in, int count, UNICHAR* out, int capacity, int skipNUL, int* remaining,
              int* decoded);

// Diagnostic dump: ^X for controls, ^^ for a caret, &#hhhh; from 0x7F up.
void ucsprint(FILE* stream, const UNICHAR* in, int count);

// Copy an ASCII string (ucscopy) or a UCS-2 string (ucsncpy) into exactly n
// units, padding with 0 after the source's end; returns dest + n. The result
// is not terminated when the source has n units or more.
UNICHAR* ucscopy(UNICHAR* dest, const char* src, size_t n);
UNICHAR* ucsncpy(UNICHAR* dest, const UNICHAR* src, size_t n);

// The byte-string functions of the same names, for 0-terminated UCS-2.
int ucslen(const UNICHAR* s);
UNICHAR* ucschr(const UNICHAR* s, UNICHAR c);
UNICHAR* ucsrchr(const UNICHAR* s, UNICHAR c);
int ucscmp(const UNICHAR* a, const UNICHAR* b);
int ucsncmp(const UNICHAR* a, const UNICHAR* b, size_t n);
UNICHAR* ucsstr(const UNICHAR* s, const UNICHAR* pattern);
int ucsspn(const UNICHAR* s, const UNICHAR* set);
int ucscspn(const UNICHAR* s, const UNICHAR* set);

#ifdef __cplusplus
}
#endif

#endif
