// Recognising escape sequences: a table-driven state machine over the
// characters from ESC on. It only recognises; what a sequence does is
// decided elsewhere (vivarEscape.cc).
#ifndef VIVAR_VIVARESCAPEPARSER_H
#define VIVAR_VIVARESCAPEPARSER_H

#include "vivar/unistring.h"

#define VIVAR_ESC_MAX_PARAMS 16
// A sequence still unfinished after this many characters is dropped, so an
// unterminated string cannot stall the output for good.
#define VIVAR_ESC_MAX_LENGTH 1024

enum VivarEscapeStatus {
  VIVAR_ESC_COMPLETE,    // a whole sequence: act on it
  VIVAR_ESC_INCOMPLETE,  // more characters are needed
  VIVAR_ESC_DROPPED      // malformed, cancelled or of no interest: skip `used`
};

enum VivarEscapeKind {
  VIVAR_ESC_PLAIN,  // ESC [intermediates] final
  VIVAR_ESC_CSI,    // ESC [ [private] params [intermediates] final
  VIVAR_ESC_OSC     // ESC ] text (BEL | ESC \)
};

typedef struct VivarEscapeSequence {
  int kind;
  UNICHAR privateMarker;  // '?', '>', '<', '=' or 0
  UNICHAR intermediate;   // the last intermediate character, or 0
  UNICHAR final;
  int params[VIVAR_ESC_MAX_PARAMS];  // -1 where a parameter was left out
  int nparams;
  const UNICHAR* text;  // OSC text (not terminated)
  int textLength;
} VivarEscapeSequence;

// Recognises the sequence at chars[0] (an ESC). *used is the number of
// characters the sequence takes (complete or dropped).
int vivarParseEscape(const UNICHAR* chars, int count, VivarEscapeSequence* seq, int* used);

// Parameter `i` of `seq`, or `fallback` when absent or 0 (the usual rule
// for counts and positions).
int vivarEscapeParam(const VivarEscapeSequence* seq, int i, int fallback);

#endif
