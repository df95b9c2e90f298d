// Line editing of what the caller types.
#include "vivarInput.h"

#include <string.h>

#include "childInput.h"
#include "ttyModes.h"
#include "vivarLog.h"

namespace {

const UNICHAR kEsc = 0x1B, kTab = 0x09, kLF = 0x0A, kCR = 0x0D, kBS = 0x08, kDEL = 0x7F;
const int kLineMax = VIVAR_LINE_SIZE - 1;
const int kOpsLine = VIVAR_OP_INPUT | VIVAR_OP_LINE;

bool is_blank(UNICHAR c) {
  return c == ' ' || c == kTab;
}
bool is_letter(UNICHAR c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(UNICHAR c) {
  return c >= '0' && c <= '9';
}

int send_one(VivarTerminal* term, UNICHAR c) {
  return vivarSendData(term, &c, 1);
}

// What encloses a paste for a program that asked for bracketed paste.
const UNICHAR kPasteStart[] = {kEsc, '[', '2', '0', '0', '~'};
const UNICHAR kPasteEnd[] = {kEsc, '[', '2', '0', '1', '~'};
const int kMarkerChars = 6;

// Whether keys go straight to the program instead of into the edited line:
// raw input, or a program that reads single keys (a pager, `read -n1`).
bool keys_go_direct(const VivarTerminal* term) {
  int mode = term->input.inputMode;
  return mode == VIVAR_INPUT_RAW ||
         (mode != VIVAR_INPUT_CANONICAL && vivarTtyReadsSingleKeys(term));
}

// Line breaks in the edited line come only from a bracketed paste.
bool has_line_break(const VivarInput* in) {
  for (int i = 0; i < in->inputChars; ++i)
    if (in->inputLine[i] == kLF) return true;
  return false;
}

// Replaces the edited line by `count` characters, the cursor at `cursor`.
void set_input_line(VivarInput* in, const UNICHAR* chars, int count, int cursor) {
  in->inputChars = in->inputCols = in->inputGlyphs = in->inputCursorGlyph = 0;
  in->inputColCharIndex[0] = in->inputGlyphCharIndex[0] = in->inputGlyphColIndex[0] = 0;
  for (int i = 0; i < count; ++i) vivarInsertChar(in, chars[i]);
  in->inputCursorGlyph = cursor < in->inputGlyphs ? cursor : in->inputGlyphs;
}

// Sends what the edited line holds and is then empty; the line typed ahead
// goes before anything sent to a program that reads single keys.
int send_typed_ahead(VivarTerminal* term) {
  VivarInput* in = &term->input;
  if (in->inputChars > 0 && vivarSendData(term, in->inputLine, in->inputChars) != 0) return -1;
  vivarClearInputLine(term);
  return 0;
}

// The edited line cannot take the rest of a bracketed paste (it is full,
// or the program reads single keys by now): the line so far and the rest
// go to the program inside the markers, where it keeps them as text, so
// that nothing is lost and nothing runs.
int paste_to_child(VivarTerminal* term, const UNICHAR* chars, int count) {
  VivarInput* in = &term->input;
  if (vivarSendData(term, kPasteStart, kMarkerChars) != 0) return -1;
  if (send_typed_ahead(term) != 0) return -1;
  in->pasteRoute = VIVAR_PASTE_TO_CHILD;
  return vivarSendData(term, chars, count);
}

// Text of a bracketed paste into the edited line: its line breaks stay in
// the line (a CR LF pair is one), so that nothing is entered before Enter.
int paste_into_line(VivarTerminal* term, const UNICHAR* chars, int count) {
  VivarInput* in = &term->input;
  for (int i = 0; i < count; ++i) {
    UNICHAR c = chars[i];
    bool afterCR = in->pasteAfterCR;
    in->pasteAfterCR = c == kCR;
    if (c == kLF && afterCR) continue;
    if (c == kCR) c = kLF;
    // The shell's own line editor would take a tab as a completion request.
    if (c == kTab && in->inputMode == VIVAR_INPUT_COMPLETION) c = ' ';
    if (in->inputChars >= kLineMax) return paste_to_child(term, chars + i, count - i);
    vivarInsertChar(in, c);
  }
  return 0;
}

// Whether the input line is a meta command meant for the caller: it holds
// the delimiter, and what stands before it is blanks only, or blanks and a
// name of a letter followed by letters and digits.
bool is_meta(const VivarTerminal* term) {
  if (term->options & VIVAR_OPT_NOMETA) return false;
  const VivarInput* in = &term->input;
  int delimiter = -1;
  for (int i = 0; i < in->inputChars; ++i)
    if (in->inputLine[i] == vivarGlobal.metaDelimiter) {
      delimiter = i;
      break;
    }
  if (delimiter < 0) return false;
  int i = 0;
  while (i < delimiter && is_blank(in->inputLine[i])) ++i;
  if (i == delimiter) return true;
  if (!is_letter(in->inputLine[i])) return false;
  for (++i; i < delimiter; ++i)
    if (!is_letter(in->inputLine[i]) && !is_digit(in->inputLine[i])) return false;
  return true;
}

// TAB, ^D at the end of the line, ^N, ^P and ^Y ask for completion.
int request_completion(VivarTerminal* term, UNICHAR c, int* opcodes) {
  if (is_meta(term)) {
    if (c == kTab)
      *opcodes = VIVAR_OP_COMPLETION | VIVAR_OP_META | kOpsLine;
    else
      tlog_warning(
          "vivarLineInput: Warning - meta command completion not yet implemented for "
          "uch=0x%x\n",
          c);
    return 0;
  }
  if (term->input.inputMode != VIVAR_INPUT_COMPLETION) return 0;
  // The shell gets the line up to the cursor for a completion: pasted line
  // breaks in it would enter lines.
  if (has_line_break(&term->input)) return 0;
  if (c == kTab) return vivarSendLine(term, c, 0, 1);
  if (c == 0x0E || c == 0x10) return vivarSendLine(term, c, 0, 2);
  tlog_warning(
      "vivarCompletionRequest: Warning - command completion not yet implemented for "
      "uch=0x%x\n",
      c);
  return 0;
}

// Sends the edited line with its terminator. A line that holds pasted line
// breaks goes out as the lines it shows when Enter ends it (a break at its
// end makes no empty line), each with its echo awaited as for lines typed
// one after another; another key that ends
// it (interrupt, suspend) goes alone, so that the pasted lines are dropped
// rather than entered. The caller is still shown the whole line.
int send_edited_line(VivarTerminal* term, UNICHAR terminator) {
  VivarInput* in = &term->input;
  if (!has_line_break(in)) return vivarSendLine(term, terminator, terminator != kLF, 0);
  UNICHAR whole[VIVAR_LINE_SIZE];
  int chars = in->inputChars, cursor = in->inputCursorGlyph;
  memcpy(whole, in->inputLine, chars * sizeof(UNICHAR));
  int result = 0;
  if (terminator != kLF) {
    set_input_line(in, whole, 0, 0);
    result = vivarSendLine(term, terminator, 1, 0);
  } else {
    for (int start = 0; result == 0;) {
      int end = start;
      while (end < chars && whole[end] != kLF) ++end;
      set_input_line(in, whole + start, end - start, end - start);
      result = vivarSendLine(term, kLF, 0, 0);
      // A break at the very end already entered the last line.
      if (end >= chars - 1) break;
      start = end + 1;
    }
  }
  set_input_line(in, whole, chars, cursor);
  return result;
}

// A control character that ends the line: LF, TTYDISCARD, TTYSUSPEND or
// TTYINTERRUPT.
int end_line(VivarTerminal* term, UNICHAR c, int* opcodes) {
  const UNICHAR* cc = term->controlChars;
  bool meta = is_meta(term);
  if (c == cc[TTYDISCARD] && !meta && term->commandNumber == 0) return send_one(term, c);
  *opcodes = VIVAR_OP_NEWLINE | kOpsLine;
  if (c == cc[TTYDISCARD]) {
    *opcodes |= VIVAR_OP_ALTNEWLINE;
    c = kLF;
  }
  // The interrupt key also ends stream data early.
  if (c == cc[TTYINTERRUPT] && term->output.outputMode == VIVAR_OUTPUT_STREAM)
    term->output.streamOpcodes |= VIVAR_OP_STREAMERROR;
  if (meta) {
    *opcodes |= VIVAR_OP_META;
    return 0;
  }
  return send_edited_line(term, c);
}

int line_input(VivarTerminal* term, const UNICHAR* chars, int count, int* opcodes) {
  VivarInput* in = &term->input;
  const UNICHAR* cc = term->controlChars;
  *opcodes = kOpsLine;
  for (int i = 0; i < count; ++i) {
    UNICHAR c = chars[i];
    if (in->escSeen) {
      in->escSeen = 0;
      if (c == '[') {
        in->csiSeen = 1;
        in->csiArg = 0;
      }
      continue;
    }
    if (in->csiSeen) {
      if (is_digit(c)) {
        if (in->csiArg < 100000) in->csiArg = in->csiArg * 10 + (c - '0');
        continue;
      }
      in->csiSeen = 0;
      switch (c) {
        case 'A':
          c = 0x10;
          break;
        case 'B':
          c = 0x0E;
          break;
        case 'C':
          c = 0x06;
          break;
        case 'D':
          c = 0x02;
          break;
        default:
          continue;
      }
    } else if (c == kEsc) {
      in->escSeen = 1;
      continue;
    }
    if ((c >= 0x20 && c != kDEL) || (c == kTab && in->inputMode <= VIVAR_INPUT_EDIT)) {
      vivarInsertChar(in, c);
      continue;
    }
    if (c == kCR) c = kLF;
    int result = 0;
    if (c == kLF || c == cc[TTYDISCARD] || c == cc[TTYSUSPEND] || c == cc[TTYINTERRUPT]) {
      result = end_line(term, c, opcodes);
    } else if (c == cc[TTYKILL]) {
      vivarDeleteGlyphs(in, in->inputCursorGlyph);
      vivarDeleteGlyphs(in, -in->inputGlyphs);
    } else if (c == kBS || c == kDEL || c == cc[TTYERASE]) {
      result = vivarDeleteGlyphs(in, 1);
    } else if (in->inputMode == VIVAR_INPUT_CANONICAL) {
      result = send_one(term, c);
    } else if (c == 0x04) {
      if (in->inputChars == 0)
        result = send_one(term, c);
      else if (in->inputCursorGlyph < in->inputGlyphs)
        result = vivarDeleteGlyphs(in, -1);
      else
        result = request_completion(term, c, opcodes);
    } else {
      switch (c) {
        case 0x00:
        case 0x0C:
        case 0x12:
          break;
        case 0x01:
          in->inputCursorGlyph = 0;
          break;
        case 0x02:
          if (in->inputCursorGlyph > 0) in->inputCursorGlyph--;
          break;
        case 0x05:
          in->inputCursorGlyph = in->inputGlyphs;
          break;
        case 0x06:
          if (in->inputCursorGlyph < in->inputGlyphs) in->inputCursorGlyph++;
          break;
        case 0x0B:
          result = vivarDeleteGlyphs(in, -(in->inputGlyphs - in->inputCursorGlyph));
          break;
        case kTab:
        case 0x0E:
        case 0x10:
        case 0x19:
          result = request_completion(term, c, opcodes);
          break;
        default:
          result = send_one(term, c);
          break;
      }
    }
    if (result != 0) return -1;
  }
  return 0;
}

}  // namespace

namespace {

// Before characters go into the edited line: the line editing a prompt
// allows, once there was one. True when a TAB typed before it must be
// retyped as a completion request.
bool enter_line_editing(VivarTerminal* term, int count) {
  VivarInput* in = &term->input;
  bool retab = false;
  if (in->inputMode == VIVAR_INPUT_COMPLETION && term->commandNumber == 0) {
    in->inputMode = VIVAR_INPUT_EDIT;
  } else if (in->inputMode < term->maxInputMode && term->commandNumber != 0) {
    int mode = term->maxInputMode;
    if ((term->inputEchoOff || term->ttyNoEcho) && mode > VIVAR_INPUT_EDIT) mode = VIVAR_INPUT_EDIT;
    if (mode == VIVAR_INPUT_COMPLETION && in->inputMode <= VIVAR_INPUT_EDIT && in->inputChars > 0) {
      // Entering completion mode: a TAB typed at the end while there was
      // no prompt becomes a completion request; other TABs become spaces.
      if (count == 0 && in->inputCursorGlyph == in->inputGlyphs &&
          in->inputLine[in->inputChars - 1] == kTab) {
        vivarDeleteGlyphs(in, 1);
        retab = true;
      }
      for (int i = 0; i < in->inputChars; ++i)
        if (in->inputLine[i] == kTab) in->inputLine[i] = ' ';
    }
    in->inputMode = mode;
  }
  return retab;
}

}  // namespace

int vivarPlainTextInput(VivarTerminal* term, const UNICHAR* chars, int count, int* opcodes) {
  VivarInput* in = &term->input;
  *opcodes = 0;
  if (in->inputMode == VIVAR_INPUT_RAW) return vivarSendData(term, chars, count);
  if (keys_go_direct(term)) {
    // Keys go straight to a program that reads them one by one (a pager,
    // `read -n1`); what was typed ahead goes first.
    if (send_typed_ahead(term) != 0) return -1;
    return vivarSendData(term, chars, count);
  }
  if (enter_line_editing(term, count)) {
    const UNICHAR tab = kTab;
    return line_input(term, &tab, 1, opcodes);
  }
  return line_input(term, chars, count, opcodes);
}

int vivarInitLineInput(VivarTerminal* term, const UNICHAR* chars, int count, int* opcodes) {
  *opcodes = 0;
  if (term->input.inputMode == VIVAR_INPUT_RAW) return vivarSendData(term, chars, count);
  return line_input(term, chars, count, opcodes);
}

int vivarInsertChar(VivarInput* in, UNICHAR c) {
  if (c == 0) return 0;
  if (in->inputChars >= kLineMax) {
    tlog_warning("vivarInsertChar: Warning - input line buffer overflow\n");
    return 0;
  }
  int glyph = in->inputCursorGlyph;
  int col = in->inputGlyphColIndex[glyph];
  int at = in->inputColCharIndex[col];
  memmove(in->inputLine + at + 1, in->inputLine + at, (in->inputChars - at) * sizeof(UNICHAR));
  for (int k = in->inputCols; k >= col; --k)
    in->inputColCharIndex[k + 1] = in->inputColCharIndex[k] + 1;
  for (int g = in->inputGlyphs; g >= glyph; --g) {
    in->inputGlyphCharIndex[g + 1] = in->inputGlyphCharIndex[g] + 1;
    in->inputGlyphColIndex[g + 1] = in->inputGlyphColIndex[g] + 1;
  }
  in->inputLine[at] = c;
  in->inputColCharIndex[col] = static_cast<uint16_t>(at);
  in->inputGlyphCharIndex[glyph] = static_cast<uint16_t>(at);
  in->inputGlyphColIndex[glyph] = static_cast<uint16_t>(col);
  in->inputChars++;
  in->inputCols++;
  in->inputGlyphs++;
  in->inputCursorGlyph++;
  return 0;
}

int vivarDeleteGlyphs(VivarInput* in, int count) {
  int left, right, n;
  if (count > 0) {
    n = count < in->inputCursorGlyph ? count : in->inputCursorGlyph;
    left = in->inputCursorGlyph - n;
    right = in->inputCursorGlyph;
  } else {
    int remain = in->inputGlyphs - in->inputCursorGlyph;
    n = -count < remain ? -count : remain;
    left = in->inputCursorGlyph;
    right = left + n;
  }
  if (n <= 0) return 0;
  int leftCol = in->inputGlyphColIndex[left], rightCol = in->inputGlyphColIndex[right];
  int leftChar = in->inputColCharIndex[leftCol], rightChar = in->inputColCharIndex[rightCol];
  int chars = rightChar - leftChar, cols = rightCol - leftCol;
  memmove(in->inputLine + leftChar, in->inputLine + rightChar,
          (in->inputChars - rightChar) * sizeof(UNICHAR));
  for (int k = rightCol; k <= in->inputCols; ++k)
    in->inputColCharIndex[k - cols] = static_cast<uint16_t>(in->inputColCharIndex[k] - chars);
  for (int g = right; g <= in->inputGlyphs; ++g) {
    in->inputGlyphCharIndex[g - n] = static_cast<uint16_t>(in->inputGlyphCharIndex[g] - chars);
    in->inputGlyphColIndex[g - n] = static_cast<uint16_t>(in->inputGlyphColIndex[g] - cols);
  }
  in->inputChars -= chars;
  in->inputCols -= cols;
  in->inputGlyphs -= n;
  if (count > 0) in->inputCursorGlyph -= n;
  return 0;
}

void vivarClearInputLine(VivarTerminal* term) {
  VivarInput* in = &term->input;
  in->inputChars = in->inputCols = in->inputGlyphs = in->inputCursorGlyph = 0;
  in->inputColCharIndex[0] = in->inputGlyphCharIndex[0] = in->inputGlyphColIndex[0] = 0;
  in->inputMode =
      term->maxInputMode > VIVAR_INPUT_CANONICAL ? VIVAR_INPUT_EDIT : term->maxInputMode;
  in->escSeen = in->csiSeen = in->csiArg = 0;
}

void vivarSwitchToRawMode(VivarTerminal* term) {
  term->input.inputMode = VIVAR_INPUT_RAW;
}

int vivarSendLine(VivarTerminal* term, UNICHAR terminator, int echoControl, int completion) {
  VivarInput* in = &term->input;
  VivarOutput* out = &term->output;
  if (term->completionRequest == 2 && term->completionChars > 0)
    vivarDeleteGlyphs(in, term->completionChars);
  // A line sent right behind another (pasted: no output line ended in
  // between) has its echo awaited behind that one's. Otherwise any echo
  // still awaited is given up.
  bool pasted = !completion && term->completionRequest == 0 && term->inputLineBreak &&
                term->linesSinceSend == 0;
  if (!pasted && !completion) term->echoLaterCount = 0;
  // The program no longer waits at its prompt with nothing sent.
  term->idlePromptChars = 0;
  bool later = pasted && term->echoLaterCount < VIVAR_ECHO_LATER;
  UNICHAR* echo = later ? term->echoLater[term->echoLaterCount] : term->echoBuffer;
  int glyphs = completion ? in->inputCursorGlyph : in->inputGlyphs;
  int prompt = out->promptChars > 0 ? out->promptChars : out->outputChars;
  const int limit = VIVAR_LINE_SIZE - 2;
  if (prompt > limit) {
    tlog_message("vivarSendLine: Error - character buffer overflow\n");
    return -1;
  }
  memcpy(echo, out->outputLine, prompt * sizeof(UNICHAR));
  int n = prompt;
  int first = in->inputGlyphCharIndex[0];
  int last = glyphs < in->inputGlyphs ? in->inputGlyphCharIndex[glyphs] : in->inputChars;
  if (n + (last - first) > limit) {
    tlog_message("vivarSendLine: Error - character buffer overflow\n");
    return -1;
  }
  memcpy(echo + n, in->inputLine + first, (last - first) * sizeof(UNICHAR));
  n += last - first;
  // The terminator goes out right behind the line but is not counted.
  echo[n] = terminator;
  int result;
  if (term->completionRequest == 0)
    result = vivarSendData(term, echo + prompt, n - prompt + (terminator ? 1 : 0));
  else
    result = terminator ? vivarSendData(term, &terminator, 1) : 0;
  if (completion) {
    term->completionRequest = completion;
    term->completionChars = 0;
  } else {
    term->inputLineBreak = 1;
    term->linesSinceSend = 0;
  }
  if (echoControl && n + 2 <= VIVAR_LINE_SIZE - 1) {
    // The terminal echoes a control character as a caret and a letter.
    echo[n++] = '^';
    echo[n++] = static_cast<UNICHAR>(terminator + 64);
  }
  if (later) {
    term->echoLaterPrompt[term->echoLaterCount] = prompt;
    term->echoLaterChars[term->echoLaterCount++] = n;
  } else {
    term->echoChars = n;
    term->echoPromptChars = prompt;
    term->echoLoose = 0;
  }
  return result;
}

void vivarEchoEnded(VivarTerminal* term) {
  term->inputLineBreak = 0;
  if (term->echoLaterCount == 0) return;
  term->echoChars = term->echoLaterChars[0];
  term->echoLooseChars = term->echoPromptChars = term->echoLaterPrompt[0];
  term->echoLoose = 1;
  memcpy(term->echoBuffer, term->echoLater[0], term->echoChars * sizeof(UNICHAR));
  term->echoLaterCount--;
  memmove(term->echoLater[0], term->echoLater[1], term->echoLaterCount * sizeof term->echoLater[0]);
  memmove(term->echoLaterChars, term->echoLaterChars + 1,
          term->echoLaterCount * sizeof term->echoLaterChars[0]);
  memmove(term->echoLaterPrompt, term->echoLaterPrompt + 1,
          term->echoLaterCount * sizeof term->echoLaterPrompt[0]);
  term->inputLineBreak = 1;
}

int vivarCancelCompletion(VivarTerminal* term) {
  if (term->completionRequest == 0) return 0;
  term->completionRequest = 0;
  return send_one(term, term->controlChars[TTYKILL]);
}

int vivarPasteBegin(VivarTerminal* term) {
  VivarInput* in = &term->input;
  in->pasteAfterCR = 0;
  if (!keys_go_direct(term)) {
    in->pasteRoute = VIVAR_PASTE_IN_LINE;
    return 0;
  }
  if (send_typed_ahead(term) != 0) return -1;
  in->pasteRoute = VIVAR_PASTE_TO_CHILD;
  return vivarSendData(term, kPasteStart, kMarkerChars);
}

int vivarPastedTextInput(VivarTerminal* term, const UNICHAR* chars, int count, int* opcodes) {
  VivarInput* in = &term->input;
  *opcodes = 0;
  switch (in->pasteRoute) {
    case VIVAR_PASTE_TO_CHILD:
      return vivarSendData(term, chars, count);
    case VIVAR_PASTE_IN_LINE:
      if (keys_go_direct(term)) return paste_to_child(term, chars, count);
      enter_line_editing(term, count);
      *opcodes = kOpsLine;
      return paste_into_line(term, chars, count);
    default:
      return vivarPlainTextInput(term, chars, count, opcodes);
  }
}

int vivarPasteEnd(VivarTerminal* term) {
  VivarInput* in = &term->input;
  int route = in->pasteRoute;
  in->pasteRoute = VIVAR_PASTE_NONE;
  return route == VIVAR_PASTE_TO_CHILD ? vivarSendData(term, kPasteEnd, kMarkerChars) : 0;
}
