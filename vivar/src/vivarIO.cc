// The read engine behind vivar_read, and sending input to the child.
#include "vivarIO.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include "childInput.h"
#include "inputPipe.h"
#include "ttyModes.h"
#include "vivarInput.h"
#include "vivarLog.h"
#include "vivarOutput.h"

namespace {

// Whether a complete record waits in inputBuf.
void update_record_flag(VivarTerminal* term) {
  const VivarInput* in = &term->input;
  int complete = 0;
  if (in->inputBufBytes >= 2) {
    uint16_t count;
    memcpy(&count, in->inputBuf, sizeof count);
    complete = in->inputBufBytes >= VIVAR_RECORD_HEADER + 2 * count;
  }
  term->inputBufRecord = complete;
}

// Injects characters as if the child had printed them; returns how many fit.
int inject_output(VivarTerminal* term, const UNICHAR* chars, int count) {
  VivarOutput* out = &term->output;
  vivarDecodedCompact(out);
  int room = VIVAR_LINE_SIZE - 1 - out->decodedChars;
  int n = count < room ? count : room;
  if (n <= 0) return 0;
  bool front = out->decodedChars > 0 && out->incompleteEscapeSequence &&
               !(out->decodedStyle[0] & VIVAR_STYLE_INJECTED);
  int at = out->decodedChars;
  if (front) {
    memmove(out->decodedOutput + n, out->decodedOutput, out->decodedChars * sizeof(UNICHAR));
    memmove(out->decodedStyle + n, out->decodedStyle, out->decodedChars * sizeof(uint16_t));
    out->incompleteEscapeSequence = 0;
    at = 0;
  }
  memcpy(out->decodedOutput + at, chars, n * sizeof(UNICHAR));
  for (int i = 0; i < n; ++i) out->decodedStyle[at + i] = VIVAR_STYLE_INJECTED;
  out->decodedChars += n;
  return n;
}

// Whether a typed record goes on with the pending completion (another TAB,
// or another history key) instead of cancelling it.
bool continues_completion(const VivarTerminal* term, const UNICHAR* c, int count) {
  if (term->input.inputMode != VIVAR_INPUT_COMPLETION) return false;
  if (term->completionRequest == 1) return count == 1 && c[0] == 0x09;
  if (term->completionRequest == 2)
    return (count == 1 && (c[0] == 0x10 || c[0] == 0x0E)) ||
           (count == 3 && c[0] == 0x1B && c[1] == '[' && (c[2] == 'A' || c[2] == 'B'));
  return false;
}

}  // namespace

int vivarWrite(VivarTerminal* term, int* opcodes) {
  VivarInput* in = &term->input;
  *opcodes = 0;
  if (!term->inputBufRecord) {
    ssize_t n;
    do {
      n = read(term->inputPipeRead, in->inputBuf + in->inputBufBytes,
               VIVAR_INPUT_BUF_SIZE - in->inputBufBytes);
    } while (n == -1 && errno == EINTR);
    if (n == -1 && errno != EAGAIN && errno != EWOULDBLOCK) {
      tlog_warning("vivarWrite: Warning - error %d in reading from input buffer pipe\n",
                   static_cast<int>(n));
      return -1;
    }
    if (n == 0) {
      VIVAR_TRACE(":vivarWrite:", 20, ("vivarWrite: input buffer pipe has been closed\n"));
      term->suspended = 1;
      return -2;
    }
    if (n > 0) in->inputBufBytes += static_cast<int>(n);
    // Reading made room in the pipe for the rest of a record that did not fit.
    vivarInputPipeFlush(term);
    update_record_flag(term);
    if (!term->inputBufRecord) return 0;
  }
  uint16_t header[2];
  memcpy(header, in->inputBuf, sizeof header);
  int count = header[0], type = header[1];
  UNICHAR chars[VIVAR_RECORD_MAX_CHARS];
  memcpy(chars, in->inputBuf + VIVAR_RECORD_HEADER, 2 * static_cast<size_t>(count));
  int used = count;
  int result = 0;
  switch (type) {
    case VIVAR_WRITE_CLOSE:
      return -2;
    case VIVAR_WRITE_PLAIN_INPUT:
      if (term->completionRequest && !continues_completion(term, chars, count) &&
          vivarCancelCompletion(term) != 0)
        return -1;
      // Decided before the record can reach the program: once a line is
      // sent, the program may turn echo back on before it is reported.
      term->inputSecret = vivarTtyReadsSecret(term);
      result = vivarPlainTextInput(term, chars, count, opcodes);
      break;
    case VIVAR_RECORD_INIT_LINE:
      if (vivarCancelCompletion(term) != 0) return -1;
      term->inputSecret = vivarTtyReadsSecret(term);
      result = vivarInitLineInput(term, chars, count, opcodes);
      break;
    case VIVAR_RECORD_PASTE_BEGIN:
      // A paste is no further key of a pending completion.
      result = vivarCancelCompletion(term) != 0 ? -1 : vivarPasteBegin(term);
      break;
    case VIVAR_RECORD_PASTE_TEXT:
      term->inputSecret = vivarTtyReadsSecret(term);
      result = vivarPastedTextInput(term, chars, count, opcodes);
      break;
    case VIVAR_RECORD_PASTE_END:
      result = vivarPasteEnd(term);
      break;
    case VIVAR_WRITE_XML_INPUT:
      if (vivarCancelCompletion(term) != 0) result = -1;
      tlog_warning("vivarWrite: Warning - VIVAR_WRITE_XML_INPUT not yet implemented\n");
      break;
    case VIVAR_WRITE_PLAIN_OUTPUT:
      used = inject_output(term, chars, count);
      break;
    default:
      // Unknown records are dropped so that the ones behind them go on.
      tlog_warning("vivarWrite: Warning - unknown input record type %d dropped\n", type);
      break;
  }
  int recordBytes = VIVAR_RECORD_HEADER + 2 * count;
  if (used == count) {
    memmove(in->inputBuf, in->inputBuf + recordBytes, in->inputBufBytes - recordBytes);
    in->inputBufBytes -= recordBytes;
  } else {
    // Keep the header with the count of what is left.
    int usedBytes = 2 * used;
    header[0] = static_cast<uint16_t>(count - used);
    memmove(in->inputBuf + VIVAR_RECORD_HEADER, in->inputBuf + VIVAR_RECORD_HEADER + usedBytes,
            in->inputBufBytes - VIVAR_RECORD_HEADER - usedBytes);
    memcpy(in->inputBuf, header, sizeof header);
    in->inputBufBytes -= usedBytes;
  }
  update_record_flag(term);
  return result;
}

namespace {

// Copies `count` characters with `style` (or their own styles) behind what
// the read arguments hold; returns how many fitted.
int put_chars(VivarReadArgs* args, const UNICHAR* chars, const uint16_t* styles, uint16_t style,
              int count) {
  int room = args->max_count - args->read_count;
  int n = count < room ? count : room;
  if (n <= 0) return 0;
  memcpy(args->buf + args->read_count, chars, n * sizeof(UNICHAR));
  for (int i = 0; i < n; ++i) args->style[args->read_count + i] = styles ? styles[i] : style;
  args->read_count += n;
  return n;
}

// While decoded output waits, the descriptors are polled only every so
// many calls.
const int kPollEvery = 64;

// The most bytes one input record can make for the child (UTF-8, three bytes
// per unit).
const int kRecordBytesMax = 3 * VIVAR_RECORD_MAX_CHARS;

const int kReceiveBelow = VIVAR_LINE_SIZE / 8;

}  // namespace

int vivarReturnOutputLine(VivarTerminal* term, VivarReadArgs* args) {
  VivarOutput* out = &term->output;
  args->opcodes |= VIVAR_OP_LINE | VIVAR_OP_OUTPUT;
  int start = args->read_count;
  int n = put_chars(args, out->outputLine, out->outputStyle, 0, out->outputChars);
  int result = n < out->outputChars ? -3 : 0;
  if (out->promptChars >= 1 && out->promptChars <= n) {
    args->opcodes |= VIVAR_OP_PROMPT;
    // Prompt characters are of the prompt kind only, however the shell
    // decorated them: callers recognise a prompt by that exact value.
    for (int i = 0; i < out->promptChars; ++i) args->style[start + i] = VIVAR_STYLE_PROMPT;
  }
  args->buf_row = -1;
  args->buf_col = 0;
  args->cursor_row = -1;
  args->cursor_col = out->outputCursorChar;
  return result;
}

int vivarReturnInputLine(VivarTerminal* term, VivarReadArgs* args, int completion) {
  VivarOutput* out = &term->output;
  VivarInput* in = &term->input;
  int result = 0;
  if (out->promptChars > 0) {
    args->opcodes |= VIVAR_OP_LINE;
    int part = out->promptChars;
    if (!completion) {
      for (int i = out->promptChars; i < out->outputChars; ++i) {
        int k = i - out->promptChars;
        if (k >= in->inputChars || out->outputLine[i] != in->inputLine[k]) {
          part = out->outputChars;
          break;
        }
      }
    }
    if (part <= args->max_count - args->read_count) {
      put_chars(args, out->outputLine, nullptr, VIVAR_STYLE_PROMPT, part);
      args->opcodes |= VIVAR_OP_PROMPT;
    }
  } else {
    result = vivarReturnOutputLine(term, args);
  }
  int before = args->read_count;
  args->opcodes |= VIVAR_OP_INPUT;
  // What is typed at a prompt that reads with echo off (a password) is not
  // shown: the line is reported, its characters are not.
  bool secret = term->inputSecret || vivarTtyReadsSecret(term);
  int shown = secret ? 0 : in->inputChars;
  if (put_chars(args, in->inputLine, nullptr, VIVAR_STYLE_INPUT, shown) < shown) result = -3;
  args->buf_row = -1;
  args->buf_col = 0;
  args->cursor_row = -1;
  args->cursor_col = before + (secret                                  ? 0
                               : in->inputCursorGlyph < in->inputGlyphs
                                   ? in->inputGlyphCharIndex[in->inputCursorGlyph]
                                   : in->inputChars);
  return result;
}

int vivarReturnScreenData(VivarTerminal* term, VivarReadArgs* args, int opcodes, int opvals,
                          int opRow) {
  VivarOutput* out = &term->output;
  bool moved = out->cursorRow != out->reportedCursorRow || out->cursorCol != out->reportedCursorCol;
  out->reportedCursorRow = out->cursorRow;
  out->reportedCursorCol = out->cursorCol;
  args->opcodes = opcodes;
  args->opvals = opvals;
  args->cursor_row = out->cursorRow;
  args->cursor_col = out->cursorCol;
  args->buf_col = 0;
  if (opcodes & (VIVAR_OP_CLEAR | VIVAR_OP_INSERT | VIVAR_OP_DELETE | VIVAR_OP_SCROLL)) {
    args->buf_row = opRow >= 0 ? opRow : out->cursorRow;
    return 0;
  }
  int row = 0;
  while (row < term->nRows && out->modifiedCol[row] < 0) ++row;
  if (row == term->nRows) {
    args->buf_row = 0;
    if (!moved && opcodes == VIVAR_OP_SCREEN) args->opcodes = 0;
    return 0;
  }
  args->opcodes |= VIVAR_OP_OUTPUT;
  args->buf_row = row;
  out->modifiedCol[row] = -1;
  int n =
      put_chars(args, vivarScreenRow(term, row), vivarScreenStyleRow(term, row), 0, term->nCols);
  return n < term->nCols ? -3 : 0;
}

int vivarReturnStreamData(VivarTerminal* term, VivarReadArgs* args) {
  VivarOutput* out = &term->output;
  if (out->streamOpcodes & VIVAR_OP_STREAMERROR) {
    int opcodes = out->streamOpcodes | VIVAR_OP_STREAM | VIVAR_OP_NEWLINE;
    int result = out->streamReturnMode == VIVAR_OUTPUT_SCREEN ? vivarSwitchToScreenMode(term)
                                                              : vivarSwitchToLineMode(term);
    if (result != 0) return -1;
    args->opcodes = opcodes;
    return 0;
  }
  if (out->decodedChars == 0) return 0;
  vivarDecodedCompact(out);
  args->opcodes = out->streamOpcodes | VIVAR_OP_STREAM;
  int end = -1, terminatorLength = 1;
  int tlen = ucslen(out->streamTerminator);
  if (tlen == 0) {
    for (int i = 0; i < out->decodedChars; ++i)
      if (out->decodedOutput[i] == 0) {
        end = i;
        break;
      }
  } else {
    terminatorLength = tlen;
    for (int i = 0; i + tlen <= out->decodedChars && end < 0; ++i)
      if (memcmp(out->decodedOutput + i, out->streamTerminator, tlen * sizeof(UNICHAR)) == 0)
        end = i;
  }
  int take, drop;
  bool finished = false;
  if (end < 0 || end > args->max_count) {
    take = out->decodedChars < args->max_count ? out->decodedChars : args->max_count;
    // Do not hand out the first part of a terminator that may complete later.
    if (end < 0 && tlen > 1) {
      int keep = 0;
      for (int k = tlen - 1; k > 0 && keep == 0; --k)
        if (out->decodedChars >= k && memcmp(out->decodedOutput + out->decodedChars - k,
                                             out->streamTerminator, k * sizeof(UNICHAR)) == 0)
          keep = k;
      if (take > out->decodedChars - keep) take = out->decodedChars - keep;
    }
    drop = take;
  } else {
    take = end;
    drop = end + terminatorLength;
    finished = true;
  }
  put_chars(args, out->decodedOutput, nullptr, VIVAR_STYLE_STDOUT, take);
  memmove(out->decodedOutput, out->decodedOutput + drop,
          (out->decodedChars - drop) * sizeof(UNICHAR));
  memmove(out->decodedStyle, out->decodedStyle + drop,
          (out->decodedChars - drop) * sizeof(uint16_t));
  out->decodedChars -= drop;
  if (finished) {
    int result = out->streamReturnMode == VIVAR_OUTPUT_SCREEN ? vivarSwitchToScreenMode(term)
                                                              : vivarSwitchToLineMode(term);
    if (result != 0) return -1;
    args->opcodes |= VIVAR_OP_NEWLINE;
  }
  return 0;
}

namespace {

void clear_args(VivarReadArgs* args) {
  args->read_count = 0;
  args->opcodes = args->opvals = 0;
  args->buf_row = args->buf_col = args->cursor_row = args->cursor_col = -1;
}

// Decoded characters wait that can be interpreted now.
bool output_waits(const VivarOutput* out) {
  return out->decodedChars > 0 && !out->incompleteEscapeSequence;
}

// Polls the terminal's descriptors (waiting at most `wait` ms) and writes
// what the child can take of the bytes kept for it. While decoded output
// waits, the poll is skipped on most calls: a flood of output then costs no
// system call per line. Input written meanwhile raises a flag that ends the
// skipping at once, so a key never waits behind output. 0 or -1.
int poll_descriptors(VivarTerminal* term, int wait) {
  VivarOutput* out = &term->output;
  for (struct pollfd& p : out->pollFDs) p.revents = 0, p.events = POLLIN;
  bool skip = output_waits(out) && out->outputMode != VIVAR_OUTPUT_STREAM &&
              !__atomic_load_n(&term->inputWaiting, __ATOMIC_ACQUIRE) &&
              ++term->pollSkips < kPollEvery;
  if (skip) return 0;
  term->pollSkips = 0;
  // Cleared before the poll: a record written after it raises it again.
  __atomic_store_n(&term->inputWaiting, 0, __ATOMIC_RELEASE);
  // While bytes for the child wait, wake up when it can take them.
  if (term->childQueueBytes > 0 && vivarChildInputFD(term) == out->pollFDs[1].fd)
    out->pollFDs[1].events |= POLLOUT;
  int ready = poll(out->pollFDs, out->nfds, wait);
  if (ready < 0 && errno != EINTR) {
    tlog_message("vivarRead: Error return from poll, code=%d\n", errno);
    return -1;
  }
  if (ready < 0)
    for (struct pollfd& p : out->pollFDs) p.revents = 0;
  if (term->childQueueBytes > 0 && vivarFlushChildInput(term) != 0) {
    tlog_message("vivarSendChar: Error %d in writing to child STDIN\n", errno);
    return -1;
  }
  out->pollFDs[1].revents &= ~POLLOUT;
  return 0;
}

// Input waits in the pipe while the child is not taking what it has.
bool input_allowed(const VivarTerminal* term) {
  return term->childQueueBytes <= VIVAR_CHILD_QUEUE_SIZE - kRecordBytesMax;
}

// Takes one typed record. *done is set when the edited line is news for the
// caller (then args hold it). 0 or the failure of the record.
int take_input(VivarTerminal* term, VivarReadArgs* args, bool* done, int* result) {
  int opcodes = 0;
  *done = false;
  int r = vivarWrite(term, &opcodes);
  if (r < 0 || !opcodes) return r;
  // The edited line goes out with the prompt once it is drawn again.
  if (!(opcodes & VIVAR_OP_NEWLINE) && vivarRedrawingIdlePrompt(term)) return 0;
  *result = vivarReturnInputLine(term, args, 0);
  args->opcodes |= opcodes & VIVAR_OP_META;
  if (opcodes & VIVAR_OP_META) args->opcodes |= opcodes & VIVAR_OP_COMPLETION;
  if (opcodes & VIVAR_OP_NEWLINE) {
    args->opcodes |= opcodes & (VIVAR_OP_NEWLINE | VIVAR_OP_ALTNEWLINE);
    vivarClearInputLine(term);
  }
  *done = !term->inputEchoOff;
  return 0;
}

// Whether `returned` characters of output are (the start of, while the line
// has not ended) the echo `expected`.
bool is_echo(const UNICHAR* chars, int returned, const UNICHAR* expected, int expectedChars,
             bool ended) {
  if (returned > expectedChars || (ended && returned != expectedChars)) return false;
  return memcmp(chars, expected, returned * sizeof(UNICHAR)) == 0;
}

// A line the system echoed with no prompt before it was typed ahead: keep
// it, since a program with its own line editor prints it again behind its
// next prompt.
void remember_typed_ahead(VivarTerminal* term, const UNICHAR* chars, int count) {
  if (term->reechoCount == VIVAR_ECHO_LATER) {
    --term->reechoCount;
    memmove(term->reecho[0], term->reecho[1], term->reechoCount * sizeof term->reecho[0]);
    memmove(term->reechoChars, term->reechoChars + 1,
            term->reechoCount * sizeof term->reechoChars[0]);
  }
  memcpy(term->reecho[term->reechoCount], chars, count * sizeof(UNICHAR));
  term->reechoChars[term->reechoCount++] = count;
}

void forget_first_typed_ahead(VivarTerminal* term) {
  --term->reechoCount;
  memmove(term->reecho[0], term->reecho[1], term->reechoCount * sizeof term->reecho[0]);
  memmove(term->reechoChars, term->reechoChars + 1,
          term->reechoCount * sizeof term->reechoChars[0]);
}

// Whether a line behind a prompt is (the start of) the second echo of the
// oldest line typed ahead.
bool is_second_echo(const VivarTerminal* term, const UNICHAR* chars, int returned, bool ended) {
  int prompt = term->output.promptChars;
  if (term->reechoCount == 0 || prompt <= 0 || prompt > returned) return false;
  return is_echo(chars + prompt, returned - prompt, term->reecho[0], term->reechoChars[0], ended);
}

// Whether the program that the terminal started is in the foreground and
// reads keys with a line editor of its own: it waits at its prompt, and
// what it writes now was not asked for by a command line.
bool editor_in_foreground(const VivarTerminal* term) {
  if (!term->usesPty || vivarTtyForeground(term) != term->pty.pid) return false;
  VivarTtyModes modes = vivarTtyModes(term);
  return modes.known && !modes.canonical;
}

// A line that ended behind the prompt the caller was given as idle, with
// no line sent since, holding more than that prompt: the program wrote it
// while it waited (a trap, a job notice).
bool written_behind_idle_prompt(const VivarTerminal* term) {
  const VivarOutput* out = &term->output;
  int prompt = term->idlePromptChars;
  return prompt > 0 && out->promptChars == prompt && out->outputChars > prompt &&
         !term->inputLineBreak && !term->completionRequest &&
         memcmp(out->outputLine, term->idlePrompt, prompt * sizeof(UNICHAR)) == 0 &&
         editor_in_foreground(term);
}

// Hands out what stands behind the idle prompt as a line of output; the
// line goes on as the prompt alone, which the next read hands out again: the
// program still waits at it (its cursor is on a fresh line, where the
// characters it echoes next land behind the prompt as far as it knows).
int hand_out_behind_prompt(VivarTerminal* term, VivarReadArgs* args, int opcodes) {
  VivarOutput* out = &term->output;
  int prompt = out->promptChars;
  int count = out->outputChars - prompt;
  clear_args(args);
  int n = put_chars(args, out->outputLine + prompt, out->outputStyle + prompt, 0, count);
  args->opcodes = VIVAR_OP_LINE | VIVAR_OP_OUTPUT | VIVAR_OP_NEWLINE | (opcodes & VIVAR_OP_BELL);
  args->buf_row = -1;
  args->buf_col = 0;
  args->cursor_row = -1;
  args->cursor_col = 0;
  out->outputChars = out->outputCursorChar = out->outputModifiedChar = prompt;
  term->linesSinceSend++;
  term->promptAgain = 1;
  return n < count ? -3 : 0;
}

// What becomes of a finished or partial output line: it may be the echo of
// the line just sent (then *again, nothing for the caller), the result of a
// completion, or a prompt with the input line behind it.
int finish_output_line(VivarTerminal* term, VivarReadArgs* args, int opcodes, bool* again) {
  VivarOutput* out = &term->output;
  *again = false;
  int result = vivarReturnOutputLine(term, args);
  args->opcodes |= opcodes & VIVAR_OP_BELL;
  int returned = args->read_count;
  bool ended = (opcodes & VIVAR_OP_NEWLINE) != 0;
  bool echo = false;
  bool bare = false;  // the echo came with no prompt before it
  // (The start of) the echo of the line sent, with the prompt it was sent
  // at: a line editor may draw that prompt again before the echo (after
  // a kill of its line, or a window size change), which is no new prompt.
  bool awaited = false;
  if (term->inputLineBreak) {
    echo = is_echo(args->buf, returned, term->echoBuffer, term->echoChars, ended);
    bare = echo && term->echoPromptChars == 0;
    if (!echo && !term->echoLoose && term->echoPromptChars == 0) {
      // Sent while no prompt showed, the line may be echoed behind the
      // prompt that the program shows by then (its line editor started
      // after the line was sent, so the system did not echo it). A prompt
      // with nothing behind it yet is still a prompt: the echo may never
      // come (the line was read with echo off).
      int prompt = out->promptChars < returned ? out->promptChars : 0;
      echo = prompt > 0 && is_echo(args->buf + prompt, returned - prompt, term->echoBuffer,
                                   term->echoChars, ended);
    }
    awaited = echo;
    if (!echo && term->echoLoose) {
      const UNICHAR* line = term->echoBuffer + term->echoLooseChars;
      int lineChars = term->echoChars - term->echoLooseChars;
      int prompt = out->promptChars <= returned ? out->promptChars : 0;
      echo = bare = is_echo(args->buf, returned, line, lineChars, ended);
      if (!echo)
        echo = prompt > 0 &&
               is_echo(args->buf + prompt, returned - prompt, line, lineChars, ended);
    }
  }
  bool secondEcho = !echo && is_second_echo(term, args->buf, returned, ended);
  if (secondEcho) echo = true;
  // Nothing yet while the idle prompt is drawn again, or while a line the
  // program writes behind it has not ended: given now, that line would
  // pass for a command line.
  if (!ended && (vivarRedrawingIdlePrompt(term) || (!echo && written_behind_idle_prompt(term)))) {
    clear_args(args);
    *again = true;
    return 0;
  }
  if (ended && !echo && written_behind_idle_prompt(term))
    return hand_out_behind_prompt(term, args, opcodes);
  if (ended) {
    bool behindPrompt = out->promptChars > 0;
    if (!echo) args->opcodes |= VIVAR_OP_NEWLINE;
    vivarClearOutputLine(term);
    term->linesSinceSend++;
    if (secondEcho) {
      forget_first_typed_ahead(term);
    } else if (echo) {
      if (bare)
        remember_typed_ahead(term, args->buf, returned);
      else
        term->reechoCount = 0;  // read at a prompt: nothing typed ahead is pending
      vivarEchoEnded(term);
    } else {
      // A prompt with other text behind it: the program does not repeat
      // what was typed ahead.
      if (behindPrompt) term->reechoCount = 0;
      // Output between the echoes of pasted lines leaves the next echo awaited.
      if (!term->echoLoose) term->inputLineBreak = 0;
    }
  } else if (term->completionRequest) {
    int common = out->outputChars < term->echoChars ? out->outputChars : term->echoChars;
    if (memcmp(out->outputLine, term->echoBuffer, common * sizeof(UNICHAR)) != 0) {
      if (vivarCancelCompletion(term) != 0) return -1;
    } else if (out->outputChars < term->echoChars) {
      echo = true;
    } else {
      int extra = out->outputChars - term->echoChars;
      if (extra >= 1 && extra <= VIVAR_LINE_SIZE - 1) {
        term->completionChars += extra;
        for (int i = 0; i < extra; ++i)
          vivarInsertChar(&term->input, out->outputLine[term->echoChars + i]);
        // The completed text is now part of what the shell echoed.
        memcpy(term->echoBuffer + term->echoChars, out->outputLine + term->echoChars,
               extra * sizeof(UNICHAR));
        term->echoChars += extra;
        clear_args(args);
        return vivarReturnInputLine(term, args, 1);
      }
    }
  } else if (out->promptChars == out->outputChars && !awaited) {
    if (!term->inputLineBreak && out->promptChars > 0) {
      term->idlePromptChars = out->promptChars;
      memcpy(term->idlePrompt, out->outputLine, out->promptChars * sizeof(UNICHAR));
    }
    clear_args(args);
    return vivarReturnInputLine(term, args, 0);
  }
  *again = echo;
  return result;
}

// One pass of the read engine. *again when the pass brought nothing for the
// caller and another may.
int read_pass(VivarTerminal* term, VivarReadArgs* args, int wait, bool* again) {
  VivarOutput* out = &term->output;
  *again = false;
  clear_args(args);
  // After the rest of the output already read: lines the program wrote
  // together go out together, before its prompt.
  if (term->promptAgain && !output_waits(out)) {
    term->promptAgain = 0;
    if (out->outputMode == VIVAR_OUTPUT_LINE && out->promptChars > 0 &&
        out->promptChars == out->outputChars)
      return vivarReturnInputLine(term, args, 0);
  }
  if (poll_descriptors(term, wait) != 0) return -1;
  int ended = vivarEndSingleKeyScreen(term);
  if (ended < 0) return -1;
  if (ended) {
    args->opcodes = VIVAR_OP_LINE | VIVAR_OP_CLEAR;
    args->cursor_col = 0;
    return 0;
  }
  bool allowed = input_allowed(term);
  bool inputReady = (term->inputBufRecord || out->pollFDs[0].revents) && allowed;
  // New output is taken once most of the decode buffer is free, so
  // that each read fetches a large block instead of a few bytes per line.
  bool newOutput = (out->pollFDs[1].revents || (out->nfds == 3 && out->pollFDs[2].revents)) &&
                   out->decodedChars <= kReceiveBelow;

  if (inputReady && !(newOutput && term->completionRequest)) {
    bool done;
    int result = 0;
    int r = take_input(term, args, &done, &result);
    if (r < 0) return r;
    if (done) return result;
    if (args->opcodes) {
      // The edited line is not shown (echo off): look for output instead.
      *again = true;
      return 0;
    }
  }
  if (newOutput) {
    int r = vivarReceiveData(term, out->nfds == 3 && out->outputMode != VIVAR_OUTPUT_STREAM);
    if (r < 0) return r;
  }
  if (out->outputMode == VIVAR_OUTPUT_STREAM) return vivarReturnStreamData(term, args);

  int opcodes = 0, opvals = 0, opRow = -1;
  if (output_waits(out)) {
    if (vivarProcessOutput(term, &opcodes, &opvals, &opRow) != 0) return -1;
    if (out->outputMode == VIVAR_OUTPUT_STREAM && !(opcodes & VIVAR_OP_SCREEN) &&
        out->outputChars == 0) {
      *again = true;
      return 0;
    }
  } else if (out->outputMode == VIVAR_OUTPUT_SCREEN) {
    opcodes = VIVAR_OP_SCREEN;
  } else {
    // Records already read from the pipe wake no one: take them now.
    *again = term->inputBufRecord && allowed;
    return 0;
  }
  if (opcodes & VIVAR_OP_SCREEN) {
    int result = vivarReturnScreenData(term, args, opcodes, opvals, opRow);
    *again = args->opcodes == 0 && term->inputBufRecord && allowed;
    return result;
  }
  if (!(opcodes & VIVAR_OP_LINE)) return -1;
  if (!(opcodes & VIVAR_OP_OUTPUT)) {
    args->opcodes = opcodes;
    args->opvals = 0;
    args->cursor_row = -1;
    args->cursor_col = 0;
    return 0;
  }
  return finish_output_line(term, args, opcodes, again);
}

}  // namespace

int vivarRead(VivarTerminal* term, VivarReadArgs* args, int timeout) {
  VivarOutput* out = &term->output;
  bool waiting = term->inputBufRecord || output_waits(out) || vivarScreenModified(term) ||
                 term->promptAgain;
  int result;
  for (int pass = 0;; ++pass) {
    bool again;
    result = read_pass(term, args, pass == 0 && !waiting ? timeout : 0, &again);
    if (result != 0 || !again) break;
  }
  // A bell rings with whatever the caller is given next, even when the
  // output that carried it was an echo or a bare prompt.
  if (args->opcodes && out->bellPending) {
    args->opcodes |= VIVAR_OP_BELL;
    out->bellPending = 0;
  }
  return result;
}
