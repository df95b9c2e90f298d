// The records every unit of the library shares.
#ifndef VIVAR_VIVARRECORDS_H
#define VIVAR_VIVARRECORDS_H

#include <poll.h>
#include <pthread.h>
#include <stdint.h>
#include <sys/types.h>

#include "vivar/ptystream.h"
#include "vivar/unistring.h"
#include "vivar/vivarCodes.h"

// Fixed buffer sizes.
#define VIVAR_LINE_SIZE 4096         // input, output and decoded lines; 4095 usable
#define VIVAR_INPUT_BUF_SIZE 8196    // whole and partial records from the input pipe
#define VIVAR_RECORD_MAX_CHARS 4095  // characters in one input-pipe record
#define VIVAR_RECORD_HEADER 4        // count and data type, 16 bits each
#define VIVAR_COOKIE_SIZE 64
#define VIVAR_INIT_SIZE 256
#define VIVAR_PROMPT_SET_SIZE 256
#define VIVAR_TERMINATOR_SIZE 11
#define VIVAR_ECHO_LATER 8  // lines sent (pasted) before the echo of the first came back
// Input-pipe records that only the library writes (vivar_paste): a
// bracketed paste is its start, its text and its end, so that the markers
// enclose all of a paste that takes several records.
#define VIVAR_RECORD_PASTE_BEGIN 0x7F00
#define VIVAR_RECORD_PASTE_TEXT 0x7F01
#define VIVAR_RECORD_PASTE_END 0x7F02
// The caller's init command: a line for the shell, edited and sent as one.
#define VIVAR_RECORD_INIT_LINE 0x7F03
// Bytes of child input held back while the pseudo-terminal is full.
#define VIVAR_CHILD_QUEUE_SIZE 65536

typedef struct VivarChild {
  pid_t pid;     // 0 when none
  int stdinFD;   // write end feeding the child's standard input
  int stdoutFD;  // read end of its standard output
  int stderrFD;  // read end of its separate standard error, or -1
} VivarChild;

typedef struct VivarInput {
  unsigned char inputBuf[VIVAR_INPUT_BUF_SIZE];
  int inputBufBytes;
  int inputMode;
  int escSeen, csiSeen, csiArg;
  UNICHAR inputLine[VIVAR_LINE_SIZE];
  int inputChars, inputCols, inputGlyphs;
  uint16_t inputColCharIndex[2 * VIVAR_LINE_SIZE];
  uint16_t inputGlyphCharIndex[VIVAR_LINE_SIZE];
  uint16_t inputGlyphColIndex[VIVAR_LINE_SIZE];
  int inputCursorGlyph;
  // Where the text of the paste in progress goes (VIVAR_PASTE_*), and
  // whether its last character was a CR (a CR LF pair is one line break).
  int pasteRoute;
  int pasteAfterCR;
} VivarInput;

// Routes of a paste that the program asked to get bracketed.
enum {
  VIVAR_PASTE_NONE = 0,   // no bracketed paste in progress
  VIVAR_PASTE_IN_LINE,    // into the edited line, line breaks included
  VIVAR_PASTE_TO_CHILD    // to the program, whose start marker was sent
};

// State the escape-sequence parser keeps between sequences.
typedef struct VivarEscapeState {
  int saved;               // 1 once a cursor was saved
  int savedRow, savedCol;  // cursor saved by ESC 7 / CSI s / ?1049h
  uint16_t savedStyle;
  int altScreen;   // 1 while the alternate screen is in use
  // 1 while screen mode lasts because a program that reads single keys
  // addressed the cursor or cleared the screen (without the alternate
  // screen); it ends with that program's single-key reading.
  int singleKeyScreen;
  pid_t screenOwner;  // the foreground process group that began it
  int originMode;  // 1: cursor rows are relative to the scrolling region
} VivarEscapeState;

typedef struct VivarOutput {
  struct pollfd pollFDs[3];
  int callbackTags[3];
  int nfds;
  int outputMode;
  UNICHAR streamTerminator[VIVAR_TERMINATOR_SIZE];
  int streamOpcodes;
  int streamReturnMode;
  int insertMode;
  uint16_t styleMask;
  unsigned char pendingOutBytes[6];
  int pendingOutCount;
  unsigned char pendingErrBytes[8];
  int pendingErrCount;
  UNICHAR decodedOutput[VIVAR_LINE_SIZE];
  uint16_t decodedStyle[VIVAR_LINE_SIZE];
  int decodedChars;
  // Where the decoded characters begin: interpretation takes them from the
  // front by moving this on, so that a line costs no move of the rest.
  int decodedStart;
  int incompleteEscapeSequence;
  UNICHAR outputLine[VIVAR_LINE_SIZE];
  uint16_t outputStyle[VIVAR_LINE_SIZE];
  int outputChars;
  int outputCursorChar;
  int promptChars;
  int outputModifiedChar;
  int bellPending;           // a bell to report with the next news
  int cursorRow, cursorCol;  // row 0 is the bottom row
  int reportedCursorRow, reportedCursorCol;
  int scrollTop, scrollBottom;  // top is the higher row number
  int modifiedCol[VIVAR_MAX_ROWS];
  UNICHAR* screenChars;  // nRows x nCols, bottom row first
  uint16_t* screenStyles;
  VivarEscapeState escape;
} VivarOutput;

typedef struct VivarTerminal {
  int opened;
  int suspended;
  pthread_mutex_t controlLock;
  pthread_mutex_t readLock;
  int controlLocked, readLocked;
  int inputPipeWrite, inputPipeRead;
  int options;
  int usesPty;
  int ttyNoEcho;
  int inputEchoOff;
  int inputEchoPending;
  int inputSecret;  // the last typed record came while the program read with echo off
  int processType;
  int maxInputMode;
  int readERRfirst;
  int interleaveNewline;
  UNICHAR controlChars[8];
  int commandNumber;
  uint16_t promptCounter;
  int completionRequest;
  int completionChars;
  int inputBufRecord;
  int inputLineBreak;
  UNICHAR echoBuffer[VIVAR_LINE_SIZE];
  int echoChars;
  // Prompt and line of lines sent while the echo of an earlier one was
  // still awaited (a pasted block), oldest first.
  UNICHAR echoLater[VIVAR_ECHO_LATER][VIVAR_LINE_SIZE];
  int echoLaterChars[VIVAR_ECHO_LATER];
  int echoLaterPrompt[VIVAR_ECHO_LATER];
  int echoLaterCount;
  // For a line sent behind another (echoLater), the prompt characters at the
  // start of echoBuffer: they were taken before that prompt was shown, so
  // the echo may come with no prompt (the system echoes it right behind the
  // one before) or with the prompt the program shows by then.
  int echoLooseChars;
  int echoLoose;
  int linesSinceSend;  // output lines ended since a line was last sent
  int echoPromptChars;  // prompt characters at the start of echoBuffer
  // Lines whose echo came with no prompt before it: the system echoed them
  // as they were typed ahead while the program was busy. A program that
  // reads with a line editor of its own prints each again behind its next
  // prompt. Oldest first.
  UNICHAR reecho[VIVAR_ECHO_LATER][VIVAR_LINE_SIZE];
  int reechoChars[VIVAR_ECHO_LATER];
  int reechoCount;
  // The prompt the caller was last given with nothing sent behind it: the
  // program waits at it, while its line lasts. Text that the program itself
  // writes behind it and ends with a line break (a trap, a job notice) is
  // output, not a command line; the prompt is then handed out again
  // (promptAgain), as the program still waits at it.
  UNICHAR idlePrompt[VIVAR_LINE_SIZE];
  int idlePromptChars;  // 0: none
  int promptAgain;
  int nRows, nCols, xPixels, yPixels;
  UNICHAR promptCharSet[VIVAR_PROMPT_SET_SIZE];
  uint32_t promptAscii[4];  // bit per ASCII character of promptCharSet, for a quick test
  char cookie[VIVAR_COOKIE_SIZE];
  char shellInitStr[2][VIVAR_INIT_SIZE];
  int shellInitCount;
  PTY pty;
  VivarChild child;
  VivarInput input;
  VivarOutput output;

  // A record that the non-blocking input pipe took only in part: the rest
  // waits here, ahead of any later record, so records are never torn.
  pthread_mutex_t pipeLock;
  unsigned char pipeOverflow[VIVAR_RECORD_HEADER + 2 * VIVAR_RECORD_MAX_CHARS];
  int pipeOverflowBytes;

  // Bytes for the child that a full (non-blocking) pseudo-terminal did not
  // take yet; written first when it drains.
  unsigned char childQueue[VIVAR_CHILD_QUEUE_SIZE];
  int childQueueBytes;

  // 1 while the program has bracketed paste on (ESC [ ? 2004 h): pastes
  // reach it between ESC [ 200 ~ and ESC [ 201 ~. Set by the output
  // interpretation, read by the paste call (atomically: another thread).
  int bracketedPaste;

  // Calls since the read engine last polled (see vivarRead).
  int pollSkips;
  // Set (atomically) by every write to the input pipe, cleared by the read
  // engine before it polls: input ends the skipping of polls at once.
  int inputWaiting;
} VivarTerminal;

typedef struct VivarGlobal {
  int initialized;
  VivarTerminal* terminals[MAXTERM];
  pthread_mutex_t listLock;
  UNICHAR metaDelimiter;
  char xmlSpecialChars[6];
  UNICHAR xmlEntities[5][7];
  int xmlEntityLengths[5];
} VivarGlobal;

extern VivarGlobal vivarGlobal;

#endif
