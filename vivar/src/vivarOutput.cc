// Receiving and interpreting the child's output.
#include "vivarOutput.h"

#include <errno.h>
#include <host/prmem.h>
#include <string.h>
#include <unistd.h>

#include "inputPipe.h"
#include "inputWatch.h"
#include "ttyModes.h"
#include "vivarEscape.h"
#include "vivarInput.h"
#include "vivarLog.h"

namespace {

// One place short of the 4096 that decodedOutput and decodedStyle hold; every room calculation
// below counts against this limit.
const int kDecodedMax = VIVAR_LINE_SIZE - 1;
// The tail is copied into pendingOutBytes or pendingErrBytes, so this must not exceed the smaller
// of the two, which has 6 bytes.
const int kMaxPendingBytes = 5;

// Decodes one run of bytes behind the decoded characters. Returns the
// number of bytes taken (all but an incomplete tail, which becomes the
// stream's pending bytes), or -1.
int append_output(VivarTerminal* term, const unsigned char* bytes, int count, uint16_t style,
                  unsigned char* pending, int* pendingCount, bool interleave) {
  VivarOutput* out = &term->output;
  // Takes only the line break and returns 1, so that the caller can place the other stream's text
  // behind it and then call again for the rest of this run.
  if (interleave && count > 0 && bytes[0] == '\n') {
    if (out->decodedChars >= kDecodedMax) return 0;
    out->decodedOutput[out->decodedChars] = '\n';
    out->decodedStyle[out->decodedChars] = VIVAR_STYLE_STDOUT;
    out->decodedChars++;
    return 1;
  }
  // Returns before pendingCount is written: a stream that was not read this time keeps the bytes
  // it still has pending.
  if (count == 0) return 0;
  // Room is counted in characters but compared with bytes. That is enough, since a UTF-8 character
  // takes at least one byte.
  int room = kDecodedMax - out->decodedChars;
  if (count > room) {
    tlog_message("vivarDecode: Error - decode buffer overflow\n");
    return -1;
  }
  int left = 0, decoded = 0;
  int skipNUL = (term->options & VIVAR_OPT_NONUL) ? 1 : 0;
  if (utf8toucs(reinterpret_cast<const char*>(bytes), count, out->decodedOutput + out->decodedChars,
                room, skipNUL, &left, &decoded) != 0)
    tlog_warning("vivarDecode: Warning - Invalid UTF8 data encountered\n");
  if (left > kMaxPendingBytes) {
    tlog_message("vivarAppendOutput: Error - too many incomplete raw characters\n");
    return -1;
  }
  // The tail stays undecoded and is put in front of the next read of the same stream. A two-byte
  // character split between two reads thus leaves one byte here and is decoded whole the next
  // time.
  memcpy(pending, bytes + count - left, left);
  *pendingCount = left;
  for (int i = 0; i < decoded; ++i) out->decodedStyle[out->decodedChars + i] = style;
  out->decodedChars += decoded;
  return count;
}

// Reads up to `room` bytes into `buffer`. Bytes read (0 when nothing is
// there yet), -1 on error, -2 when the stream has ended.
int read_stream(int fd, unsigned char* buffer, int room, const char* name) {
  // `room` must be above 0: a read of no bytes returns 0, which would be taken for the end of the
  // stream below. Both callers check it first.
  ssize_t n;
  do {
    n = read(fd, buffer, room);
  } while (n == -1 && errno == EINTR);
  if (n > 0) return static_cast<int>(n);
  // A non-blocking descriptor with nothing to give is no error. The caller goes on with 0 new
  // bytes and with those pending from before.
  if (n == -1 && (errno == EAGAIN || errno == EWOULDBLOCK)) return 0;
  // End of file, or EIO from a pseudo-terminal master whose slave side has
  // been closed by every process: the child's output has ended.
  if (n == 0 || errno == EIO) {
    VIVAR_TRACE(":vivarReceiveData:", 20, ("vivarReceiveData: pseudo-TTY has been closed\n"));
    return -2;
  }
  tlog_message("vivarReceiveData: Error %d in reading from process %s\n", errno, name);
  return -1;
}

}  // namespace

int vivarReceiveData(VivarTerminal* term, int errors) {
  VivarOutput* out = &term->output;
  // New characters are written at decodedOutput + decodedChars, which is the end of the text only
  // when it starts at index 0.
  vivarDecodedCompact(out);
  unsigned char errBytes[VIVAR_LINE_SIZE + 8], outBytes[VIVAR_LINE_SIZE + 8];
  int errCount = 0, outCount = 0;
  // Once the error stream has ended its descriptor is -1. poll ignores a negative descriptor and
  // sets its revents to 0, so the stream is not read again.
  bool readErr = errors && out->nfds == 3 && out->pollFDs[2].revents;
  bool readOut = out->pollFDs[1].revents != 0;

  if (readErr) {
    // Errors get half of the free space so that output can still be read in the same call. With an
    // empty buffer and nothing pending, that is 4095 / 2 = 2047 bytes for errors, which leaves at
    // least 2048 for output.
    int room = (kDecodedMax - out->decodedChars - out->pendingErrCount) / 2;
    if (room <= 0) {
      tlog_warning("vivarReceiveData: Warning - decoded buffer overflow\n");
      return 0;
    }
    memcpy(errBytes, out->pendingErrBytes, out->pendingErrCount);
    int n = read_stream(out->pollFDs[2].fd, errBytes + out->pendingErrCount, room, "STDERR");
    if (n == -1) return -1;
    if (n == -2) {
      // Only the error stream has ended (the child may close it on its own):
      // stop watching it; the end of the output stream ends the terminal.
      out->pollFDs[2].fd = -1;
      if (out->callbackTags[2]) vivarInputRemove(out->callbackTags[2]);
      out->callbackTags[2] = 0;
      n = 0;
    }
    errCount = out->pendingErrCount + n;
    // The pending bytes are now at the front of errBytes. The count is cleared here and set again
    // by append_output if the new run ends in an incomplete character too.
    out->pendingErrCount = 0;
  }
  if (readOut) {
    int room = kDecodedMax - out->decodedChars - out->pendingOutCount - errCount;
    if (room <= 0) {
      if (errCount == 0) {
        tlog_warning("vivarReceiveData: Warning - decoded buffer overflow\n");
        return 0;
      }
      // The error bytes already read are kept; output is read next time.
    } else {
      memcpy(outBytes, out->pendingOutBytes, out->pendingOutCount);
      int n = read_stream(out->pollFDs[1].fd, outBytes + out->pendingOutCount, room, "STDOUT");
      if (n == -1) return -1;
      if (n == -2) {
        // Output already read is delivered first: the end is seen again by
        // the next read, and ends the terminal once nothing is left to
        // interpret (an escape sequence cut off by the end never completes).
        bool drained = (out->decodedChars == 0 || out->incompleteEscapeSequence) &&
                       !vivarScreenModified(term);
        if (errCount == 0 && drained) {
          term->suspended = 1;
          // No program is left to want its pastes bracketed.
          __atomic_store_n(&term->bracketedPaste, 0, __ATOMIC_RELEASE);
          return -2;
        }
        n = 0;
      }
      outCount = out->pendingOutCount + n;
      out->pendingOutCount = 0;
    }
  }

  int before = out->decodedChars;
  struct Run {
    const unsigned char* bytes;
    int count;
    uint16_t style;
    unsigned char* pending;
    int* pendingCount;
  };
  Run errRun{errBytes, errCount, VIVAR_STYLE_STDERR, out->pendingErrBytes, &out->pendingErrCount};
  Run outRun{outBytes, outCount, VIVAR_STYLE_STDOUT, out->pendingOutBytes, &out->pendingOutCount};
  // readERRfirst decides which stream comes first in the decoded text when both were read in this
  // call; the read order above does not matter.
  Run first = term->readERRfirst ? errRun : outRun;
  Run second = term->readERRfirst ? outRun : errRun;
  if (first.count > 0 || second.count > 0) {
    // With interleaveNewline set, a line break that opens the first run is split off. If output
    // "\n$ " comes first and the error text is "oops\n", the decoded text becomes "\noops\n$ ", so
    // the message does not end up behind the prompt.
    int taken = append_output(term, first.bytes, first.count, first.style, first.pending,
                              first.pendingCount, term->interleaveNewline && second.count > 0);
    if (taken < 0) return -1;
    if (append_output(term, second.bytes, second.count, second.style, second.pending,
                      second.pendingCount, false) < 0)
      return -1;
    if (taken < first.count &&
        append_output(term, first.bytes + taken, first.count - taken, first.style, first.pending,
                      first.pendingCount, false) < 0)
      return -1;
  }
  // Counts characters, not bytes: 0 is also the result when the bytes read make up only part of a
  // character.
  int decoded = out->decodedChars - before;
  // The new characters may complete the sequence, so vivarProcessOutput has to try it again before
  // the end of output may be reported over it.
  if (decoded > 0) out->incompleteEscapeSequence = 0;
  return decoded;
}

int vivarScreenModified(const VivarTerminal* term) {
  if (term->output.outputMode != VIVAR_OUTPUT_SCREEN) return 0;
  // modifiedCol holds the first changed column of a row, or -1 when the row has no change to
  // report.
  for (int row = 0; row < term->nRows; ++row)
    if (term->output.modifiedCol[row] >= 0) return 1;
  return 0;
}

void vivarClearOutputLine(VivarTerminal* term) {
  VivarOutput* out = &term->output;
  // With promptChars and commandNumber both 0, the next prompt_check searches the line afresh and
  // gives a prompt found there a new number.
  out->outputChars = out->outputCursorChar = out->outputModifiedChar = out->promptChars = 0;
  term->commandNumber = 0;
  term->idlePromptChars = 0;
  term->promptAgain = 0;
}

int vivarClearOutputScreen(VivarTerminal* term) {
  VivarOutput* out = &term->output;
  size_t cells = static_cast<size_t>(term->nRows) * static_cast<size_t>(term->nCols);
  // Existing buffers are reused as they are, also after a return to line mode, so they must
  // already have the size nRows x nCols. If only the styles cannot be allocated, the characters
  // stay in place for the next attempt.
  if (!out->screenChars) {
    out->screenChars = static_cast<UNICHAR*>(PR_Malloc(cells * sizeof(UNICHAR)));
    if (!out->screenChars) {
      tlog_message("vivarClearOutputScreen: Error - failed to allocate memory for chars\n");
      return -1;
    }
  }
  if (!out->screenStyles) {
    out->screenStyles = static_cast<uint16_t*>(PR_Malloc(cells * sizeof(uint16_t)));
    if (!out->screenStyles) {
      tlog_message("vivarClearOutputScreen: Error - failed to allocate memory for style\n");
      return -1;
    }
  }
  // Rows count up from the bottom, so nRows - 1 is the top row and this is the home position.
  out->cursorRow = term->nRows - 1;
  out->cursorCol = 0;
  vivarInsDelEraseLine(term, term->nRows, term->nRows - 1, VIVAR_EDIT_ERASE);
  // Comes after the erase, so that vivarScreenModified answers 0 for the fresh screen whatever the
  // erase has marked.
  for (int row = 0; row < term->nRows; ++row) out->modifiedCol[row] = -1;
  return 0;
}

int vivarRedrawingIdlePrompt(const VivarTerminal* term) {
  const VivarOutput* out = &term->output;
  // The line must be shorter than the idle prompt and match its start. With the prompt "$ ", an
  // empty line and "$" count as a redraw, while the complete "$ " does not.
  return term->idlePromptChars > out->outputChars && !term->inputLineBreak &&
         memcmp(out->outputLine, term->idlePrompt, out->outputChars * sizeof(UNICHAR)) == 0;
}

namespace {

bool printable(UNICHAR c) {
  return c >= 0x20 && c != 0x7F;
}

bool is_prompt_char(const VivarTerminal* term, UNICHAR c) {
  // promptAscii is a bitmap of 4 words with 32 bits each and must agree with promptCharSet. For
  // '$', code 36, the test looks at word 36 >> 5 = 1, bit 36 & 31 = 4.
  return c < 128 ? (term->promptAscii[c >> 5] >> (c & 31)) & 1
                 : ucschr(term->promptCharSet, c) != nullptr;
}

// Length of the prompt at the start of the output line, 0 when none: up to
// the first prompt character and the prompt characters right behind it
// (">>> "), which must not end the line, and the blanks after them.
int locate_prompt(const VivarTerminal* term) {
  const VivarOutput* out = &term->output;
  // Text before the prompt character belongs to the prompt: with '$' in the set, "dir$ ls" gives
  // 5, the length of "dir$ ".
  for (int i = 0; i < out->outputChars; ++i) {
    if (!is_prompt_char(term, out->outputLine[i])) continue;
    int end = i + 1;
    while (end < out->outputChars && is_prompt_char(term, out->outputLine[end])) ++end;
    // "$" alone is not a prompt yet, "$ " is one of length 2. Only the first group of prompt
    // characters is tried; a later one on the same line is not looked at.
    if (end == out->outputChars) return 0;
    while (end < out->outputChars && (out->outputLine[end] == ' ' || out->outputLine[end] == '\t'))
      ++end;
    return end;
  }
  return 0;
}

void prompt_check(VivarTerminal* term) {
  VivarOutput* out = &term->output;
  // A prompt already found stands as long as nothing before its end was overwritten. Characters
  // added at the end of the line do not lower outputModifiedChar, so typing behind a prompt costs
  // no new search.
  if (term->commandNumber != 0 && out->promptChars > 0 &&
      out->outputModifiedChar >= out->promptChars)
    return;
  out->outputModifiedChar = out->outputChars;
  int prompt = locate_prompt(term);
  if (prompt > 0) {
    out->promptChars = prompt;
    if (term->commandNumber == 0) {
      // Command numbers run from 1 to 65535 and then start again at 1, because 0 means that the
      // line has no prompt.
      if (term->promptCounter == 0xFFFF) term->promptCounter = 0;
      term->commandNumber = ++term->promptCounter;
    }
  } else if (term->commandNumber != 0) {
    out->promptChars = 0;
    // Keys still go into the line edited here, not to the program one by
    // one, until the prompt is back.
    if (vivarRedrawingIdlePrompt(term)) return;
    term->commandNumber = 0;
    // Wakes the input side so that it drops out of completion mode.
    vivarInputPipeWrite(term, VIVAR_WRITE_PLAIN_INPUT, nullptr, 0);
  }
}

// No character can be added at the end of the output line.
bool line_full(const VivarOutput* out) {
  // Characters before the end of a full line can still be replaced, for instance after a carriage
  // return; only adding to it is refused.
  return out->outputCursorChar >= out->outputChars && out->outputChars >= VIVAR_LINE_SIZE - 1;
}

void screen_char(VivarTerminal* term, UNICHAR c, uint16_t style) {
  VivarOutput* out = &term->output;
  // Insertion comes first: it has to make room at the cursor before the cell there is overwritten.
  if (out->insertMode) vivarInsDelEraseChar(term, 1, VIVAR_EDIT_INSERT);
  vivarMarkModified(term, out->cursorRow, out->cursorCol);
  vivarScreenRow(term, out->cursorRow)[out->cursorCol] = c;
  vivarScreenStyleRow(term, out->cursorRow)[out->cursorCol] = style;
  // The cursor stops at the last column and the text does not wrap. On 80 columns, each character
  // after the 80th replaces the one in column 79.
  if (out->cursorCol < term->nCols - 1) out->cursorCol++;
}

void line_char(VivarTerminal* term, UNICHAR c, uint16_t style) {
  VivarOutput* out = &term->output;
  // Adding needs a free place at outputChars. vivarProcessOutput makes sure of it by testing
  // line_full before it calls this.
  if (out->outputCursorChar >= out->outputChars) {
    out->outputLine[out->outputChars] = c;
    out->outputStyle[out->outputChars] = style;
    out->outputChars++;
    out->outputCursorChar = out->outputChars;
    return;
  }
  if (out->insertMode) vivarInsDelEraseChar(term, 1, VIVAR_EDIT_INSERT);
  out->outputLine[out->outputCursorChar] = c;
  out->outputStyle[out->outputCursorChar] = style;
  // Keeps the lowest position changed since the last check. If it lies inside the prompt,
  // prompt_check searches the line again.
  if (out->outputModifiedChar > out->outputCursorChar)
    out->outputModifiedChar = out->outputCursorChar;
  out->outputCursorChar++;
}

}  // namespace

void vivarScreenLineFeed(VivarTerminal* term, int* opcodes, int* opvals, int* opRow) {
  VivarOutput* out = &term->output;
  *opcodes |= VIVAR_OP_SCREEN;
  // scrollBottom is the lower row number. At that row the region's top line is deleted and the
  // cursor stays; elsewhere the cursor moves down and stops at row 0, so below the region nothing
  // scrolls.
  if (out->cursorRow == out->scrollBottom) {
    vivarInsDelEraseLine(term, 1, out->scrollTop, VIVAR_EDIT_DELETE);
    *opcodes |= VIVAR_OP_DELETE;
    *opvals = 1;
    *opRow = out->scrollTop;
  } else if (out->cursorRow > 0) {
    out->cursorRow--;
  }
}

int vivarProcessOutput(VivarTerminal* term, int* opcodes, int* opvals, int* opRow) {
  VivarOutput* out = &term->output;
  *opcodes = 0;
  *opvals = 0;
  *opRow = -1;
  bool bell = false;
  const UNICHAR* chars = out->decodedOutput + out->decodedStart;
  const uint16_t* styles = out->decodedStyle + out->decodedStart;
  int i = 0;
  // One pass ends at the first opcode, so the caller gets a finished line or a scroll before
  // anything behind it is interpreted. The mode is looked at again for each character, because an
  // escape sequence can change it.
  while (i < out->decodedChars && *opcodes == 0 && out->outputMode != VIVAR_OUTPUT_STREAM) {
    bool screen = out->outputMode == VIVAR_OUTPUT_SCREEN;
    UNICHAR c = chars[i];
    // The mask adds the attributes in effect to the stream's own style: underlined standard output
    // becomes 0x200 | 0x004 = 0x204.
    uint16_t style = styles[i] | out->styleMask;
    if (c == 0x1B) {
      int used = 1;
      int r = vivarProcessEscape(term, chars + i, out->decodedChars - i, styles + i, &used, opcodes,
                                 opvals, opRow);
      if (r < 0) return -1;
      if (r == 1) {
        // `i` is not moved on, so the ESC stays the first waiting character and the sequence is
        // parsed from its start again when more has arrived.
        out->incompleteEscapeSequence = 1;
        *opcodes = screen ? VIVAR_OP_SCREEN : VIVAR_OP_LINE | VIVAR_OP_OUTPUT;
        break;
      }
      i += used;
      continue;
    }
    // Tested before `i` moves on, so the character that did not fit opens the next line. A line
    // feed is not caught here: a line of exactly 4095 characters ends normally, with no empty line
    // after it.
    if (!screen && line_full(out) && (printable(c) || c == 0x09)) {
      // A full line goes out as it is and the text goes on on the next
      // line: the line length is limited, the output is not.
      *opcodes = VIVAR_OP_LINE | VIVAR_OP_OUTPUT | VIVAR_OP_NEWLINE;
      break;
    }
    ++i;
    if (screen) {
      if (printable(c)) {
        screen_char(term, c, style);
      } else if (c == 0x07) {
        bell = true;
      } else if (c == 0x08) {
        if (out->cursorCol > 0) out->cursorCol--;
      } else if (c == 0x09) {
        // Tab stops are 8 columns apart: column 3 goes to 8, and column 8 to 16. On 80 columns, 77
        // would go to 80 and is held at 79. The cells passed over are left unchanged.
        int next = (out->cursorCol / 8 + 1) * 8;
        out->cursorCol = next < term->nCols - 1 ? next : term->nCols - 1;
      } else if (c == 0x0A) {
        // This sets an opcode in every case, so in screen mode a pass ends at each line feed and
        // several scrolls are not merged into one report.
        vivarScreenLineFeed(term, opcodes, opvals, opRow);
      } else if (c == 0x0D) {
        out->cursorCol = 0;
      }
    } else {
      if (printable(c) || c == 0x09) {
        line_char(term, c, style);
      } else if (c == 0x07) {
        bell = true;
      } else if (c == 0x08) {
        if (out->outputCursorChar > 0) out->outputCursorChar--;
      } else if (c == 0x0A) {
        *opcodes = VIVAR_OP_LINE | VIVAR_OP_OUTPUT | VIVAR_OP_NEWLINE;
      } else if (c == 0x0C) {
        vivarClearOutputLine(term);
        *opcodes = VIVAR_OP_LINE | VIVAR_OP_CLEAR;
      } else if (c == 0x0D) {
        // Only the cursor moves and the text stays, so CR LF ends the line with its content
        // intact, while text after a lone CR overwrites it.
        out->outputCursorChar = 0;
      }
    }
  }
  out->decodedChars -= i;
  // Example: of 10 characters starting at 0, a line feed in fifth place leaves 5 characters
  // starting at 5. An emptied buffer starts at 0 again, which spares vivarDecodedCompact the move.
  out->decodedStart = out->decodedChars > 0 ? out->decodedStart + i : 0;
  if (*opcodes == 0)
    *opcodes =
        out->outputMode == VIVAR_OUTPUT_SCREEN ? VIVAR_OP_SCREEN : VIVAR_OP_LINE | VIVAR_OP_OUTPUT;
  if (bell) {
    *opcodes |= VIVAR_OP_BELL;
    out->bellPending = 1;
  }
  // Runs after the whole pass, so the prompt is judged on the line as the caller will get it, also
  // when a line break has just ended it.
  if (*opcodes & VIVAR_OP_LINE) prompt_check(term);
  return 0;
}

int vivarSwitchToScreenMode(VivarTerminal* term) {
  VivarOutput* out = &term->output;
  // The screen is set up only when coming from line mode. Coming back from stream mode keeps its
  // cells, cursor and scrolling region.
  if (out->outputMode == VIVAR_OUTPUT_LINE) {
    out->styleMask = 0;
    if (vivarClearOutputScreen(term) != 0) return -1;
    out->reportedCursorRow = out->reportedCursorCol = -1;
    // The region starts out as the whole screen, from the top row nRows - 1 down to the bottom row
    // 0.
    out->scrollTop = term->nRows - 1;
    out->scrollBottom = 0;
    // Remembers whether echo was on, so that vivarSwitchToLineMode turns it on again only in that
    // case. This must be read before inputEchoOff is overwritten.
    term->inputEchoPending = term->inputEchoOff == 0;
    term->inputEchoOff = 1;
    vivarSwitchToRawMode(term);
  }
  out->outputMode = VIVAR_OUTPUT_SCREEN;
  return 0;
}

int vivarSwitchToLineMode(VivarTerminal* term) {
  VivarOutput* out = &term->output;
  if (out->outputMode == VIVAR_OUTPUT_SCREEN) {
    vivarClearInputLine(term);
    if (term->inputEchoPending) {
      term->inputEchoOff = 0;
      term->inputEchoPending = 0;
    }
    out->styleMask = 0;
    // Has to come before the bottom row is copied, since it sets outputChars to 0.
    vivarClearOutputLine(term);
    if (out->screenChars) {
      // The bottom row goes on as the output line; blank cells at its end
      // are not output.
      const UNICHAR* chars = vivarScreenRow(term, 0);
      const uint16_t* styles = vivarScreenStyleRow(term, 0);
      int length = term->nCols;
      // A blank that carries more than its stream kind, such as an underlined one, is kept and
      // ends the trimming.
      while (length > 0 && chars[length - 1] == ' ' && (styles[length - 1] & ~VIVAR_STYLE_KINDS) == 0)
        --length;
      memcpy(out->outputLine, chars, length * sizeof(UNICHAR));
      memcpy(out->outputStyle, styles, length * sizeof(uint16_t));
      out->outputChars = length;
    }
    // The cursor stands at the start of the copied row, so what the program writes next replaces
    // that text instead of following it.
    out->outputCursorChar = 0;
  }
  out->outputMode = VIVAR_OUTPUT_LINE;
  return 0;
}

int vivarEndSingleKeyScreen(VivarTerminal* term) {
  VivarOutput* out = &term->output;
  if (out->outputMode != VIVAR_OUTPUT_SCREEN || !out->escape.singleKeyScreen) return 0;
  VivarTtyModes modes = vivarTtyModes(term);
  // The screen is kept only if the modes are known, canonical mode is off and the group that began
  // the screen is still in the foreground. If the modes cannot be read, the screen ends.
  if (modes.known && !modes.canonical && vivarTtyForeground(term) == out->escape.screenOwner)
    return 0;
  // Like leaving the alternate screen: what the program drew does not come
  // back as output.
  vivarInsDelEraseLine(term, term->nRows, term->nRows - 1, VIVAR_EDIT_ERASE);
  out->escape.singleKeyScreen = 0;
  return vivarSwitchToLineMode(term) == 0 ? 1 : -1;
}

int vivarSwitchToStreamMode(VivarTerminal* term, int streamOpcodes, const UNICHAR* terminator) {
  VivarOutput* out = &term->output;
  int length = terminator ? ucslen(terminator) : 0;
  // Leaves one of the 11 places for the closing NUL, so a terminator has at most 10 characters.
  // All checks come before the first change: a refused call leaves the mode as it was.
  if (length > VIVAR_TERMINATOR_SIZE - 1) {
    tlog_message("vivarSwitchToStreamMode: Error - terminator string too long\n");
    return -1;
  }
  // The option decides which terminators are valid: with VIVAR_OPT_NONUL a non-empty string is
  // required, without it only a null or empty one is accepted.
  if ((term->options & VIVAR_OPT_NONUL) && length == 0) {
    tlog_message("vivarSwitchToStreamMode: Error - null terminator string not allowed\n");
    return -1;
  }
  if (!(term->options & VIVAR_OPT_NONUL) && length != 0) {
    tlog_message("vivarSwitchToStreamMode: Error - terminator string must be NUL\n");
    return -1;
  }
  static const UNICHAR kNone[1] = {0};
  ucsncpy(out->streamTerminator, terminator ? terminator : kNone, VIVAR_TERMINATOR_SIZE);
  // Has to be saved before outputMode is overwritten on the next line.
  out->streamReturnMode = out->outputMode;
  out->outputMode = VIVAR_OUTPUT_STREAM;
  out->streamOpcodes = streamOpcodes;
  return 0;
}
