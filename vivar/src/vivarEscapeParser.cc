#include "vivarEscapeParser.h"

#include <string.h>

#include <initializer_list>

namespace {

enum State {
  kEscape,     // after ESC
  kEscInter,   // ESC and intermediates
  kCsiEntry,   // after ESC [
  kCsiParam,   // in the parameters
  kCsiInter,   // in the intermediates
  kCsiIgnore,  // malformed control sequence, skipped up to its final
  kOsc,        // operating-system command text
  kOscEsc,     // ESC inside OSC text: a string terminator follows
  kString,     // DCS, SOS, PM or APC text, skipped
  kStringEsc,  // ESC inside such text
  kStateCount
};

enum CharClass {
  kC0,      // control characters without a role of their own here
  kBel,     // ends OSC text
  kCancel,  // CAN, SUB: abandon the sequence
  kEsc,
  kInter,      // 0x20-0x2F
  kDigit,      // 0x30-0x39
  kSeparator,  // ':' and ';'
  kPrivate,    // 0x3C-0x3F
  kCsiIntro,   // '['
  kOscIntro,   // ']'
  kStrIntro,   // 'P', 'X', '^', '_'
  kBackslash,  // '\': ends ESC-terminated text
  kFinal,      // the rest of 0x40-0x7E
  kDel,
  kHigh,  // beyond ASCII
  kClassCount
};

enum Action {
  kIgnore,       // take the character, nothing else
  kCollect,      // intermediate character
  kParam,        // parameter digit
  kNextParam,    // parameter separator
  kMarker,       // private marker
  kDispatchEsc,  // final of a plain escape sequence: complete
  kDispatchCsi,  // final of a control sequence: complete
  kSkipDone,     // final of a skipped sequence: dropped, including it
  kOscPut,       // character of OSC text
  kOscDone,      // end of OSC text, including this character
  kAbort,        // the sequence ends before this character, which is not used
  kAbortBefore,  // the sequence ends before the ESC that precedes this character
  kCancelSeq,    // CAN/SUB: dropped, including it
};

struct Transition {
  unsigned char action;
  unsigned char next;
};

CharClass classify(UNICHAR c) {
  if (c >= 0x80) return kHigh;
  if (c == 0x07) return kBel;
  if (c == 0x18 || c == 0x1A) return kCancel;
  if (c == 0x1B) return kEsc;
  if (c < 0x20) return kC0;
  if (c < 0x30) return kInter;
  if (c < 0x3A) return kDigit;
  if (c < 0x3C) return kSeparator;
  if (c < 0x40) return kPrivate;
  if (c == '[') return kCsiIntro;
  if (c == ']') return kOscIntro;
  if (c == 'P' || c == 'X' || c == '^' || c == '_') return kStrIntro;
  if (c == '\\') return kBackslash;
  if (c < 0x7F) return kFinal;
  return kDel;
}

struct Table {
  Transition t[kStateCount][kClassCount];

  void set(State s, CharClass c, Action a, State next) {
    t[s][c] = {static_cast<unsigned char>(a), static_cast<unsigned char>(next)};
  }
  void set_finals(State s, Action a, State next) {
    for (CharClass c : {kCsiIntro, kOscIntro, kStrIntro, kBackslash, kFinal}) set(s, c, a, next);
  }
  // What every state inside ESC- or CSI-sequences does with controls.
  void set_controls(State s) {
    set(s, kC0, kAbort, s);
    set(s, kBel, kAbort, s);
    set(s, kEsc, kAbort, s);
    set(s, kHigh, kAbort, s);
    set(s, kCancel, kCancelSeq, s);
    set(s, kDel, kIgnore, s);
  }

  Table() {
    set_controls(kEscape);
    set(kEscape, kInter, kCollect, kEscInter);
    for (CharClass c : {kDigit, kSeparator, kPrivate}) set(kEscape, c, kDispatchEsc, kEscape);
    set_finals(kEscape, kDispatchEsc, kEscape);
    set(kEscape, kCsiIntro, kIgnore, kCsiEntry);
    set(kEscape, kOscIntro, kIgnore, kOsc);
    set(kEscape, kStrIntro, kIgnore, kString);

    set_controls(kEscInter);
    set(kEscInter, kInter, kCollect, kEscInter);
    for (CharClass c : {kDigit, kSeparator, kPrivate}) set(kEscInter, c, kDispatchEsc, kEscInter);
    set_finals(kEscInter, kDispatchEsc, kEscInter);

    set_controls(kCsiEntry);
    set(kCsiEntry, kDigit, kParam, kCsiParam);
    set(kCsiEntry, kSeparator, kNextParam, kCsiParam);
    set(kCsiEntry, kPrivate, kMarker, kCsiParam);
    set(kCsiEntry, kInter, kCollect, kCsiInter);
    set_finals(kCsiEntry, kDispatchCsi, kCsiEntry);

    set_controls(kCsiParam);
    set(kCsiParam, kDigit, kParam, kCsiParam);
    set(kCsiParam, kSeparator, kNextParam, kCsiParam);
    set(kCsiParam, kPrivate, kIgnore, kCsiIgnore);
    set(kCsiParam, kInter, kCollect, kCsiInter);
    set_finals(kCsiParam, kDispatchCsi, kCsiParam);

    set_controls(kCsiInter);
    set(kCsiInter, kInter, kCollect, kCsiInter);
    for (CharClass c : {kDigit, kSeparator, kPrivate}) set(kCsiInter, c, kIgnore, kCsiIgnore);
    set_finals(kCsiInter, kDispatchCsi, kCsiInter);

    set_controls(kCsiIgnore);
    for (CharClass c : {kInter, kDigit, kSeparator, kPrivate})
      set(kCsiIgnore, c, kIgnore, kCsiIgnore);
    set_finals(kCsiIgnore, kSkipDone, kCsiIgnore);

    for (int c = 0; c < kClassCount; ++c) set(kOsc, static_cast<CharClass>(c), kOscPut, kOsc);
    set(kOsc, kC0, kIgnore, kOsc);
    set(kOsc, kBel, kOscDone, kOsc);
    set(kOsc, kCancel, kCancelSeq, kOsc);
    set(kOsc, kEsc, kIgnore, kOscEsc);
    for (int c = 0; c < kClassCount; ++c)
      set(kOscEsc, static_cast<CharClass>(c), kAbortBefore, kOscEsc);
    set(kOscEsc, kBackslash, kOscDone, kOscEsc);

    for (int c = 0; c < kClassCount; ++c) set(kString, static_cast<CharClass>(c), kIgnore, kString);
    set(kString, kCancel, kCancelSeq, kString);
    set(kString, kBel, kSkipDone, kString);
    set(kString, kEsc, kIgnore, kStringEsc);
    for (int c = 0; c < kClassCount; ++c)
      set(kStringEsc, static_cast<CharClass>(c), kAbortBefore, kStringEsc);
    set(kStringEsc, kBackslash, kSkipDone, kStringEsc);
  }
};

const Table& table() {
  static const Table instance;
  return instance;
}

}  // namespace

int vivarParseEscape(const UNICHAR* chars, int count, VivarEscapeSequence* seq, int* used) {
  memset(seq, 0, sizeof *seq);
  seq->kind = VIVAR_ESC_PLAIN;
  seq->params[0] = -1;
  int textStart = 0;
  const Table& tab = table();
  State state = kEscape;
  for (int i = 1; i < count; ++i) {
    if (i >= VIVAR_ESC_MAX_LENGTH) {
      *used = i;
      return VIVAR_ESC_DROPPED;
    }
    UNICHAR c = chars[i];
    Transition tr = tab.t[state][classify(c)];
    State from = state;
    state = static_cast<State>(tr.next);
    switch (static_cast<Action>(tr.action)) {
      case kIgnore:
        if (from == kEscape && state == kCsiEntry) {
          seq->kind = VIVAR_ESC_CSI;
          seq->nparams = 1;
        } else if (from == kEscape && state == kOsc) {
          seq->kind = VIVAR_ESC_OSC;
          textStart = i + 1;
        }
        break;
      case kCollect:
        seq->intermediate = c;
        break;
      case kParam: {
        int& p = seq->params[seq->nparams - 1];
        if (p < 0) p = 0;
        if (p < 100000) p = p * 10 + (c - '0');
        break;
      }
      case kNextParam:
        if (seq->nparams < VIVAR_ESC_MAX_PARAMS) seq->params[seq->nparams++] = -1;
        break;
      case kMarker:
        seq->privateMarker = c;
        break;
      case kDispatchEsc:
      case kDispatchCsi:
        seq->final = c;
        *used = i + 1;
        return VIVAR_ESC_COMPLETE;
      case kSkipDone:
      case kCancelSeq:
        *used = i + 1;
        return VIVAR_ESC_DROPPED;
      case kOscPut:
        break;
      case kOscDone:
        seq->text = chars + textStart;
        seq->textLength = (c == '\\' ? i - 1 : i) - textStart;
        *used = i + 1;
        return VIVAR_ESC_COMPLETE;
      case kAbort:
        *used = i;
        return VIVAR_ESC_DROPPED;
      case kAbortBefore:
        *used = i - 1;
        return VIVAR_ESC_DROPPED;
    }
  }
  *used = 0;
  return VIVAR_ESC_INCOMPLETE;
}

int vivarEscapeParam(const VivarEscapeSequence* seq, int i, int fallback) {
  if (i >= seq->nparams || seq->params[i] <= 0) return fallback;
  return seq->params[i];
}
