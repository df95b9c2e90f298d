// Text that must enter a script or a shell command as one value.
#ifndef VORNIX_KEXSCRIPTLITERAL_H
#define VORNIX_KEXSCRIPTLITERAL_H

#include "host/voString.h"

// `text` as a script string literal between `quote` characters. Everything
// that could end the literal, start an escape, break the line or mean
// something to the markup or to the session's "#" numbering (quotes,
// backslash, control characters, line separators, "<", ">", "&", "#") is
// written as \uXXXX, so the literal always reads back as `text`.
voString kexScriptStringLiteral(const voString& text, char16_t quote);

// `text` as one shell word: single-quoted, with each single quote written
// as '\'' .
voString kexShellQuote(const voString& text);

#endif
