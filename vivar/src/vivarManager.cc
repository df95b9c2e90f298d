// The terminal table, the vivar_* interface and child-process control.
#include "vivarManager.h"

#include <errno.h>
#include <fcntl.h>
#include <host/prenv.h>
#include <host/prmem.h>
#include <string.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "childProcess.h"
#include "inputPipe.h"
#include "inputWatch.h"
#include "pasteText.h"
#include "ttyModes.h"
#include "vivar/vivar.h"
#include "vivarEnvironment.h"
#include "vivarIO.h"
#include "vivarInput.h"
#include "vivarLog.h"
#include "vivarOutput.h"

// Keeps a table of terminals behind one list lock, starts and ends the child behind each, and
// passes the caller's input to it as typed records in an input pipe. A terminal goes through
// vivar_new, vivar_open, any number of reads, writes and pastes, vivar_close and vivar_delete,
// with vivar_init before all of these. Calls on a running terminal enter through lock_active;
// writes and pastes then go through prepare_input and queue_records. Opening, closing and deleting
// claim the control lock and its flag, while vivar_read holds the read lock, so slow work on one
// terminal need not hold the list lock.
VivarGlobal vivarGlobal;

namespace {

// reset_for_open copies sizeof term->controlChars bytes from this array, so it must never be
// shorter than that field.
const UNICHAR kDefaultControlChars[8] = {0x03, 0x7F, 0x15, 0x04, 0x1A, 0x12, 0x0F, 0x17};

bool out_of_range(const char* fn, int index) {
  // The cast turns a negative index into a very large one, so a single comparison catches both
  // ends: -1 becomes 4294967295 with a 32-bit int.
  if (static_cast<unsigned>(index) < MAXTERM) return false;
  tlog_message("%s: Error - VIVAR index %d out of range\n", fn, index);
  return true;
}

void lock_busy(const char* fn) {
  tlog_message("%s: Error - MUTEX mutex already locked\n", fn);
}

// The common checks of calls that act on an active terminal. On 0 the list
// lock is held and *term is the terminal; otherwise nothing is held.
int lock_active(const char* fn, int index, VivarTerminal** term) {
  if (out_of_range(fn, index)) return -1;
  pthread_mutex_lock(&vivarGlobal.listLock);
  VivarTerminal* t = vivarGlobal.terminals[index];
  // An empty slot, an unopened terminal and a suspended one all give -2, but only the empty slot
  // is logged. A read that fails with -1 suspends its terminal, so later calls end here until it
  // is closed and opened again.
  if (!t || !t->opened || t->suspended) {
    if (!t) tlog_warning("%s: Warning - VIVAR %d not active\n", fn, index);
    pthread_mutex_unlock(&vivarGlobal.listLock);
    return -2;
  }
  *term = t;
  return 0;
}

// Destroys only the two locks that vivar_new made. The read lock lives from open to close and is
// destroyed in vivarClose. The control lock must be released before this call, since destroying a
// locked mutex is undefined.
void free_terminal(VivarTerminal* term) {
  pthread_mutex_destroy(&term->controlLock);
  pthread_mutex_destroy(&term->pipeLock);
  PR_Free(term);
}

// Child on pipes. Returns 0 or -1 (after its message).
int create_pipe_process(VivarTerminal* term, char* const argv[], int separate_stderr,
                        char* const env[]) {
  VivarChild* child = &term->child;
  // -1 marks an end that is not open, so close_all can run after any of the pipe calls has failed.
  int err[2] = {-1, -1}, in[2] = {-1, -1}, out[2] = {-1, -1};
  auto close_all = [&]() {
    for (int fd : {err[0], err[1], in[0], in[1], out[0], out[1]})
      if (fd >= 0) close(fd);
  };
  // Close-on-exec keeps these ends out of programs that other threads start meanwhile. The copies
  // dup2 makes do not carry the flag, so descriptors 0, 1 and 2 survive the child's exec.
  if (separate_stderr && pipe2(err, O_CLOEXEC) != 0) {
    tlog_message("vivarCreateProcess: Error - STDERR pipe creation failed\n");
    return -1;
  }
  if (pipe2(in, O_CLOEXEC) != 0 || pipe2(out, O_CLOEXEC) != 0) {
    tlog_message("vivarCreatePipe: Error - pipe creation failed\n");
    close_all();
    return -1;
  }
  vivar::ExecPlan plan;
  // Prepared before fork: in a process with several threads, the child may only make
  // async-signal-safe calls until exec, which rules out allocating memory there.
  plan.prepare(argv, "/bin/sh", false, env, "vivarCreateProcess: Error in executing command ");
  pid_t pid = fork();
  if (pid == 0) {
    // Its own process group, so that closing can end everything it started.
    setsid();
    // Without a separate error pipe, stderr shares the stdout pipe, and both streams arrive in the
    // order they were written.
    int err_target = err[1] >= 0 ? err[1] : out[1];
    if (dup2(err_target, 2) == -1) {
      vivar::child_write_error(
          err[1] >= 0 ? "vivarCreateProcess: Error - failed dup2 for specified stderr\n"
                      : "vivarCreateProcess: Error - failed dup2 for default stderr\n");
      _exit(126);
    }
    if (dup2(in[0], 0) == -1) {
      vivar::child_write_error("vivarCreateProcess: Error - failed dup2 for stdin\n");
      _exit(126);
    }
    if (dup2(out[1], 1) == -1) {
      vivar::child_write_error("vivarCreateProcess: Error - failed dup2 for stdout\n");
      _exit(126);
    }
    vivar::child_close_from_3(plan.max_fd);
    vivar::child_reset_signals(false);
    vivar::child_exec(plan);
  }
  if (pid < 0) {
    tlog_message("vivarCreateProcess: Error - fork failed\n");
    close_all();
    return -1;
  }
  // The parent must drop the child's ends. If it kept the write end of the output pipe, reading
  // stdoutFD would never report end of file after the child exits.
  close(in[0]);
  close(out[1]);
  if (err[1] >= 0) close(err[1]);
  child->pid = pid;
  child->stdinFD = in[1];
  child->stdoutFD = out[0];
  child->stderrFD = err[0];
  // Never let a full pipe block the one thread that both writes and reads.
  for (int fd : {child->stdinFD, child->stdoutFD, child->stderrFD})
    if (fd >= 0) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  return 0;
}

// Gives a new or previously closed terminal the state of a fresh one. It must run before any step
// of vivar_open that can fail, because the failure path calls vivarClose, which relies on the -1
// descriptors, the zero callback tags and the read lock set up here.
void reset_for_open(VivarTerminal* term, int rows, int cols, int xpix, int ypix) {
  term->suspended = 0;
  term->usesPty = 0;
  memcpy(term->controlChars, kDefaultControlChars, sizeof term->controlChars);
  term->inputPipeRead = term->inputPipeWrite = -1;
  term->pipeOverflowBytes = 0;
  term->childQueueBytes = 0;
  term->inputLineBreak = 0;
  term->input.inputBufBytes = 0;
  term->inputBufRecord = 0;
  term->output.styleMask = 0;
  term->output.pendingOutCount = 0;
  term->output.pendingErrCount = 0;
  term->output.decodedChars = 0;
  term->output.decodedStart = 0;
  term->output.incompleteEscapeSequence = 0;
  term->output.bellPending = 0;
  term->pollSkips = 0;
  term->inputWaiting = 0;
  // Modes of the last child are not the new one's.
  term->bracketedPaste = 0;
  term->input.pasteRoute = VIVAR_PASTE_NONE;
  term->input.pasteAfterCR = 0;
  term->nRows = rows;
  term->nCols = cols;
  term->xPixels = xpix;
  term->yPixels = ypix;
  // Nothing is freed here: vivarClose has already freed the buffers of an earlier run, and
  // vivar_new hands out a zeroed record.
  term->output.screenChars = nullptr;
  term->output.screenStyles = nullptr;
  term->readLocked = 0;
  term->child.pid = 0;
  term->child.stdinFD = term->child.stdoutFD = term->child.stderrFD = -1;
  term->pty.ptyFD = term->pty.errpipeFD = -1;
  term->pty.pid = 0;
  for (int& tag : term->output.callbackTags) tag = 0;
  term->output.nfds = 0;
  term->completionRequest = 0;
  term->completionChars = 0;
  term->echoChars = 0;
  term->echoLaterCount = 0;
  term->inputSecret = 0;
  term->echoLoose = 0;
  term->linesSinceSend = 0;
  term->echoPromptChars = 0;
  term->reechoCount = 0;
  term->idlePromptChars = 0;
  term->promptAgain = 0;
  term->commandNumber = 0;
  pthread_mutex_init(&term->readLock, nullptr);
}

// Empties the slot of a terminal whose open failed and frees it. The
// terminal's control lock is held and released here.
void discard_failed_open(int index, VivarTerminal* term) {
  // The list lock is taken here with the control lock already held, the reverse of how a terminal
  // is claimed. Claiming calls test controlLocked under the list lock and turn away before waiting
  // for the control lock, which keeps the two orders from deadlocking.
  pthread_mutex_lock(&vivarGlobal.listLock);
  if (vivarGlobal.terminals[index] == term) vivarGlobal.terminals[index] = nullptr;
  pthread_mutex_unlock(&vivarGlobal.listLock);
  term->controlLocked = 0;
  pthread_mutex_unlock(&term->controlLock);
  free_terminal(term);
}

}  // namespace

// Compares the last path component exactly: "/usr/local/bin/bash" gives VIVAR_SHELL_BASH, while
// "bash5" or "-bash" gives VIVAR_SHELL_UNKNOWN. An unknown type never gets completion in
// highest_input_mode.
int vivarDetectProcessType(const char* program) {
  if (!program) return VIVAR_SHELL_UNKNOWN;
  const char* slash = strrchr(program, '/');
  const char* name = slash ? slash + 1 : program;
  struct {
    const char* name;
    int type;
  } const kShells[] = {{"sh", VIVAR_SHELL_SH},
                       {"ksh", VIVAR_SHELL_KSH},
                       {"bash", VIVAR_SHELL_BASH},
                       {"csh", VIVAR_SHELL_CSH},
                       {"tcsh", VIVAR_SHELL_TCSH}};
  for (const auto& shell : kShells)
    if (strcmp(name, shell.name) == 0) return shell.type;
  return VIVAR_SHELL_UNKNOWN;
}

// Looks at single characters only, not at their order or at the prefix: "vornix=3f" passes,
// "vornix=3F" fails at the capital letter, and an empty string passes.
int vivarCookieIsSafe(const char* cookie) {
  // A session cookie is "vornix=" and lower-case hexadecimal digits. It is
  // compared with what commands print and handed to the child in its
  // environment: nothing else is accepted, so that it can never carry text
  // that means something to a shell.
  for (const char* p = cookie; *p; ++p) {
    char c = *p;
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '=')) return 0;
  }
  return 1;
}

// Queues pending init commands from the highest index down. vivar_read passes 0 to send at most
// one after output has arrived; prepare_input and vivar_setecho pass 1 so that none is still
// waiting when they go on.
int vivarShellInit(VivarTerminal* term, int all) {
  while (term->shellInitCount > 0) {
    // The count drops before the command is decoded or written, so one that fails is not tried
    // again by the next call.
    int number = --term->shellInitCount;
    const char* text = term->shellInitStr[number];
    int length = static_cast<int>(strlen(text));
    if (length > 0) {
      UNICHAR units[VIVAR_LINE_SIZE];
      int left = 0, decoded = 0;
      utf8toucs(text, length, units, VIVAR_LINE_SIZE, 1, &left, &decoded);
      // Bytes left over mean the command did not fit in VIVAR_LINE_SIZE characters. It is refused
      // as a whole rather than typed cut short.
      if (left > 0) {
        tlog_message("vivarShellInit: Shell init command %d string too long\n", number + 1);
        return -1;
      }
      VIVAR_TRACE(":vivarShellInit:", 20,
                  ("vivarShellInit: sending init command %d\n", number + 1));
      if (vivarInputPipeWrite(term, VIVAR_RECORD_INIT_LINE, units, decoded) != 0) {
        tlog_message("vivarShellInit: Error in writing to input pipe buffer\n");
        return -1;
      }
    }
    if (!all) break;
  }
  return 0;
}

int vivarClose(VivarTerminal* term) {
  // Set before the wait below, so that lock_active turns later callers away while the reader is
  // leaving.
  term->suspended = 1;
  vivarInputPipeWrite(term, VIVAR_WRITE_CLOSE, nullptr, 0);
  // Wait for a read in progress; the close record wakes a reader in poll.
  pthread_mutex_lock(&term->readLock);
  pthread_mutex_unlock(&term->readLock);
  pthread_mutex_destroy(&term->readLock);

  // The input pipe goes only after the reader has left, since its read end is one of the
  // descriptors being polled.
  vivarInputPipeClose(term);
  // A tag of 0 means no callback, so this loop also serves a terminal opened without one and an
  // open that failed after adding some of them.
  for (int& tag : term->output.callbackTags) {
    if (tag) vivarInputRemove(tag);
    tag = 0;
  }
  if (term->usesPty) {
    pty_close(&term->pty);
  } else {
    // The pipes are closed before the child is ended, so a child waiting on its standard input can
    // see end of file first. Each descriptor goes back to -1 so that no stale number is used
    // later.
    pid_t pid = term->child.pid;
    term->child.pid = 0;
    for (int* fd : {&term->child.stdinFD, &term->child.stdoutFD, &term->child.stderrFD}) {
      if (*fd >= 0) close(*fd);
      *fd = -1;
    }
    vivar::end_child(pid);
  }
  term->childQueueBytes = 0;
  PR_Free(term->output.screenChars);
  PR_Free(term->output.screenStyles);
  term->output.screenChars = nullptr;
  term->output.screenStyles = nullptr;
  // The record stays in its slot with its control and pipe locks intact, so the same index can be
  // opened again.
  term->opened = 0;
  return 0;
}

extern "C" int vivar_init(int messageLevel) {
  // A repeated call succeeds but ignores its messageLevel; the level from the first call stays in
  // force.
  if (vivarGlobal.initialized) {
    tlog_warning("vivar_init: Warning - already initialized\n");
    return 0;
  }
  if (pthread_mutex_init(&vivarGlobal.listLock, nullptr) != 0) return -1;
  tlog_init(stderr);
  tlog_set_level(VIVAR_TLOG_MODULE, messageLevel, nullptr);
  vivarGlobal.metaDelimiter = ':';
  // Six bytes are the five characters and the terminating null. The entities below follow the same
  // order, so index i means the same character in both tables; the limit of 7 holds the longest,
  // "&quot;", with its null.
  memcpy(vivarGlobal.xmlSpecialChars, "&<>\"'", 6);
  const char* entities[5] = {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;"};
  for (int i = 0; i < 5; ++i) {
    ucscopy(vivarGlobal.xmlEntities[i], entities[i], 7);
    vivarGlobal.xmlEntityLengths[i] = static_cast<int>(strlen(entities[i]));
  }
  vivarGlobal.initialized = 1;
  return 0;
}

extern "C" int vivar_new(void) {
  if (!vivarGlobal.initialized) {
    tlog_message("vivar_new: Error - call vivar_init() to initialize VIVAR library\n");
    return -1;
  }
  VIVAR_TRACE(":vivar_new:", 10, ("Creating VIVAR ...\n"));
  auto* term = static_cast<VivarTerminal*>(PR_Malloc(sizeof(VivarTerminal)));
  if (!term) {
    tlog_message("vivar_new: Error - failed to allocate memory for VIVAR\n");
    return -1;
  }
  memset(term, 0, sizeof *term);
  pthread_mutex_lock(&vivarGlobal.listLock);
  // Takes the lowest free slot: with 0 and 2 in use the new terminal gets 1. An index is therefore
  // handed out again once its terminal has been deleted.
  int index = 0;
  while (index < MAXTERM && vivarGlobal.terminals[index]) ++index;
  if (index == MAXTERM) {
    pthread_mutex_unlock(&vivarGlobal.listLock);
    tlog_message("vivar_new: Error - too many VIVARS; recompile with increased MAXTERM\n");
    PR_Free(term);
    return -1;
  }
  pthread_mutex_init(&term->controlLock, nullptr);
  pthread_mutex_init(&term->pipeLock, nullptr);
  term->controlLocked = 0;
  term->opened = 0;
  // The zeroed record would otherwise name descriptor 0, which is a valid one.
  term->inputPipeRead = term->inputPipeWrite = -1;
  // Stored only once its locks exist, because other threads can find the terminal as soon as the
  // list lock is released.
  vivarGlobal.terminals[index] = term;
  pthread_mutex_unlock(&vivarGlobal.listLock);
  return index;
}

namespace {

// Takes the control lock of an unopened terminal for vivar_open. 0, or -1
// after its message with nothing held.
int claim_for_open(int index, VivarTerminal** claimed) {
  if (!vivarGlobal.initialized) {
    tlog_message("vivar_open: Error - call vivar_init() to initialize VIVAR library\n");
    return -1;
  }
  if (out_of_range("vivar_open", index)) return -1;
  pthread_mutex_lock(&vivarGlobal.listLock);
  VivarTerminal* term = vivarGlobal.terminals[index];
  if (!term || term->opened || term->controlLocked) {
    if (!term)
      tlog_message("vivar_open: Error - VIVAR %d not created using vivar_new\n", index);
    else if (term->opened)
      tlog_message("vivar_open: Error - VIVAR %d is already open\n", index);
    else
      lock_busy("vivar_open");
    pthread_mutex_unlock(&vivarGlobal.listLock);
    return -1;
  }
  pthread_mutex_lock(&term->controlLock);
  // Other calls test this flag under the list lock, so they can report the terminal as busy
  // instead of blocking on the control lock with the whole table locked.
  term->controlLocked = 1;
  pthread_mutex_unlock(&vivarGlobal.listLock);
  *claimed = term;
  return 0;
}

// Keeps the caller's cookie (at most 63 characters). 0, or -1 after its
// message when it holds characters no cookie has.
int take_cookie(VivarTerminal* term, const char* cookie) {
  term->cookie[0] = '\0';
  if (!cookie) return 0;
  snprintf(term->cookie, sizeof term->cookie, "%s", cookie);
  // The check sees the kept copy, so characters beyond the 63rd play no part in it. A longer
  // cookie whose first 63 characters pass is accepted with the warning below.
  if (!vivarCookieIsSafe(term->cookie)) {
    term->cookie[0] = '\0';
    tlog_message("vivar_open: Error - cookie may only hold lower-case letters, digits and '='\n");
    return -1;
  }
  if (strlen(cookie) > VIVAR_COOKIE_SIZE - 1)
    tlog_warning("vivar_open: Warning - cookie string truncated\n");
  return 0;
}

// The characters that end a prompt. 0, or -1 after its message.
int take_prompt_chars(VivarTerminal* term, const UNICHAR* prompt_chars) {
  // A null or empty set is an error, not a default: the caller must name at least one character
  // that can end a prompt.
  int length = prompt_chars ? ucslen(prompt_chars) : 0;
  if (length == 0 || length >= VIVAR_PROMPT_SET_SIZE) {
    tlog_message("vivar_open: Error - prompt_regexp string too short/long\n");
    return -1;
  }
  ucsncpy(term->promptCharSet, prompt_chars, VIVAR_PROMPT_SET_SIZE);
  // A bit set with 32 characters to a word. '$' is 36, so it sets bit 4 of word 1 (36 >> 5 is 1,
  // 36 & 31 is 4). Characters from 128 up are kept in promptCharSet only.
  memset(term->promptAscii, 0, sizeof term->promptAscii);
  for (int i = 0; i < length; ++i)
    if (prompt_chars[i] < 128)
      term->promptAscii[prompt_chars[i] >> 5] |= 1u << (prompt_chars[i] & 31);
  return 0;
}

// Starts the child on a pseudo-terminal or on pipes and fills the poll
// entries. 0, or -1 after its message.
int start_child(VivarTerminal* term, char* const argv[], int options, int x_pixels, int y_pixels) {
  VivarEnvironment env;
  vivarChildEnvironment(&env, !(options & VIVAR_OPT_NOPTY), term->cookie);
  int separate_stderr = (options & VIVAR_OPT_STDERR) ? 1 : 0;
  VivarOutput* out = &term->output;
  if (options & VIVAR_OPT_NOPTY) {
    if (create_pipe_process(term, argv, separate_stderr, env.entries) != 0) {
      tlog_message("vivar_open: Pipe process creation failed\n");
      return -1;
    }
    out->pollFDs[1].fd = term->child.stdoutFD;
    out->pollFDs[2].fd = term->child.stderrFD;
  } else {
    PTY pty;
    int debug = tlogGlobal.level[VIVAR_TLOG_MODULE] > 1;
    if (pty_create_env(&pty, argv, term->nRows, term->nCols, x_pixels, y_pixels,
                       separate_stderr ? -2 : -1, 1, term->ttyNoEcho, 0, debug, env.entries) != 0) {
      tlog_message("vivar_open: Error - PTY creation failed\n");
      return -1;
    }
    // Recorded only after success. A failed creation leaves usesPty at 0, and vivarClose then
    // takes the pipe branch, where every descriptor is still -1.
    term->pty = pty;
    term->usesPty = 1;
    out->pollFDs[1].fd = pty.ptyFD;
    out->pollFDs[2].fd = pty.errpipeFD;
  }
  out->pollFDs[0].fd = term->inputPipeRead;
  for (struct pollfd& p : out->pollFDs) p.events = POLLIN, p.revents = 0;
  // The error stream has the last entry, so leaving it out takes no more than a smaller count: 2
  // without a separate stderr, 3 with one.
  out->nfds = out->pollFDs[2].fd >= 0 ? 3 : 2;
  return 0;
}

// How far input editing may go for this kind of child and these options.
int highest_input_mode(const VivarTerminal* term, int options) {
  if (options & VIVAR_OPT_RAW) return VIVAR_INPUT_RAW;
  if (options & VIVAR_OPT_CANONICAL) return VIVAR_INPUT_CANONICAL;
  if ((options & VIVAR_OPT_NOCOMPLETION) || term->ttyNoEcho ||
      (term->processType != VIVAR_SHELL_BASH && term->processType != VIVAR_SHELL_TCSH))
    return VIVAR_INPUT_EDIT;
  return VIVAR_INPUT_COMPLETION;
}

// The caller's init command, typed once the shell has said something.
void queue_init_command(VivarTerminal* term, const char* init_command) {
  term->shellInitCount = 0;
  term->shellInitStr[0][0] = term->shellInitStr[1][0] = '\0';
  if (!init_command) return;
  // A command that is too long is dropped, because its first part alone could run as a different
  // command. The open still goes on.
  if (strlen(init_command) > VIVAR_INIT_SIZE - 1) {
    tlog_warning("vivar_open: Warning - user init command too long\n");
    return;
  }
  snprintf(term->shellInitStr[0], VIVAR_INIT_SIZE, "%s", init_command);
  term->shellInitCount = 1;
}

// Line mode, no prompt seen, nothing typed.
void start_interpretation(VivarTerminal* term) {
  VivarOutput* out = &term->output;
  term->promptCounter = 0;
  term->completionRequest = 0;
  vivarClearOutputLine(term);
  out->outputMode = VIVAR_OUTPUT_LINE;
  out->styleMask = 0;
  out->insertMode = 0;
  memset(&out->escape, 0, sizeof out->escape);
  vivarClearInputLine(term);
}

int add_callbacks(VivarTerminal* term, VivarInputCallback callback, void* callback_data) {
  VivarOutput* out = &term->output;
  if (!callback) return 0;
  // Each polled descriptor gets the callback, the input pipe included, so queued input wakes the
  // caller's event loop just as child output does. On failure, the tags stored so far are removed
  // by vivarClose.
  for (int i = 0; i < out->nfds; ++i) {
    out->callbackTags[i] = vivarInputAdd(out->pollFDs[i].fd, callback, callback_data);
    if (!out->callbackTags[i]) {
      tlog_message("vivar_open: Error - unable to add callback\n");
      return -1;
    }
  }
  return 0;
}

}  // namespace

// Builds the terminal with the control lock held and the list lock free. A failure after
// claim_for_open empties the slot and frees the terminal, so the caller needs a new index from
// vivar_new before trying again.
extern "C" int vivar_open(int index, char* const argv[], const char* cookie,
                          const char* init_command, const UNICHAR* prompt_regexp, int options,
                          int process_type, int rows, int cols, int x_pixels, int y_pixels,
                          VivarInputCallback callback, void* callback_data) {
  VivarTerminal* term;
  if (claim_for_open(index, &term) != 0) return -1;
  VIVAR_TRACE(":vivar_open:", 10, ("vivar_open: opening VIVAR %d\n", index));
  reset_for_open(term, rows, cols, x_pixels, y_pixels);
  auto fail = [&]() {
    vivarClose(term);
    discard_failed_open(index, term);
    return -1;
  };

  // Screen bookkeeping is per row in fixed arrays, and a screen row can
  // become an output line: the size must stay within both.
  if (rows < 1 || cols < 1 || rows > VIVAR_MAX_ROWS || cols > VIVAR_MAX_COLS) {
    tlog_message("vivar_open: Error - terminal size %dx%d out of range\n", rows, cols);
    return fail();
  }
  if (take_cookie(term, cookie) != 0 || take_prompt_chars(term, prompt_regexp) != 0)
    return fail();
  // The pipe must exist before start_child, which puts its read end into the first poll entry.
  if (vivarInputPipeCreate(term) != 0) {
    tlog_message("vivar_open: Error - input buffer pipe creation failed\n");
    return fail();
  }

  // Owns the characters that default_argv[0] points to, so it has to outlive start_child. An unset
  // or empty SHELL gives "/bin/sh".
  std::string shell;
  char* default_argv[3] = {nullptr, const_cast<char*>("-i"), nullptr};
  if (!argv || !argv[0]) {
    const char* value = PR_GetEnv("SHELL");
    shell = value && value[0] ? value : "/bin/sh";
    default_argv[0] = shell.data();
    argv = default_argv;
  }
  // A negative process_type asks for detection from the program name; any other value is taken as
  // given.
  term->processType = process_type >= 0 ? process_type : vivarDetectProcessType(argv[0]);
  term->options = options;
  term->ttyNoEcho = (options & VIVAR_OPT_NOECHO) ? 1 : 0;
  term->inputEchoOff = 1;
  // Marks the echo setting as undecided. The first write or paste turns echo on while this is 1;
  // vivar_setecho clears it, so an explicit choice made earlier stands.
  term->inputEchoPending = 1;
  if (start_child(term, argv, options, x_pixels, y_pixels) != 0) return fail();

  term->readERRfirst = term->processType != VIVAR_SHELL_TCSH;
  term->interleaveNewline = 1;
  term->maxInputMode = highest_input_mode(term, options);
  queue_init_command(term, init_command);
  start_interpretation(term);
  // Set before the callbacks are added: a callback that reads at once would otherwise get -2 from
  // lock_active.
  term->opened = 1;
  if (add_callbacks(term, callback, callback_data) != 0) return fail();
  term->controlLocked = 0;
  pthread_mutex_unlock(&term->controlLock);
  return 0;
}

// An empty slot counts as closed and gives 0, while a terminal that was created but never opened
// gives -1. Suspension is not tested, so a terminal whose read failed can still be closed.
extern "C" int vivar_close(int index) {
  if (out_of_range("vivar_close", index)) return -1;
  VIVAR_TRACE(":vivar_close:", 10, ("Closing VIVAR %d\n", index));
  pthread_mutex_lock(&vivarGlobal.listLock);
  VivarTerminal* term = vivarGlobal.terminals[index];
  if (!term) {
    pthread_mutex_unlock(&vivarGlobal.listLock);
    return 0;
  }
  if (!term->opened) {
    pthread_mutex_unlock(&vivarGlobal.listLock);
    tlog_warning("vivar_close: Error - VIVAR %d not opened\n", index);
    return -1;
  }
  if (term->controlLocked) {
    pthread_mutex_unlock(&vivarGlobal.listLock);
    lock_busy("vivar_close");
    return -1;
  }
  pthread_mutex_lock(&term->controlLock);
  term->controlLocked = 1;
  // Released before vivarClose, which may wait for a read to finish; the other terminals stay
  // usable meanwhile.
  pthread_mutex_unlock(&vivarGlobal.listLock);
  int result = vivarClose(term);
  pthread_mutex_lock(&vivarGlobal.listLock);
  term->controlLocked = 0;
  pthread_mutex_unlock(&vivarGlobal.listLock);
  pthread_mutex_unlock(&term->controlLock);
  return result;
}

extern "C" int vivar_delete(int index) {
  if (out_of_range("vivar_delete", index)) return -1;
  VIVAR_TRACE(":vivar_delete:", 10, ("Closing VIVAR %d\n", index));
  pthread_mutex_lock(&vivarGlobal.listLock);
  VivarTerminal* term = vivarGlobal.terminals[index];
  if (!term) {
    pthread_mutex_unlock(&vivarGlobal.listLock);
    return 0;
  }
  // A busy terminal stays in its slot: emptying the slot first would lose
  // the record, its descriptors and its child for good.
  if (term->controlLocked) {
    pthread_mutex_unlock(&vivarGlobal.listLock);
    lock_busy("vivar_delete");
    return -1;
  }
  // Once the slot is empty no new call can find the terminal, so it can be closed without the list
  // lock and then freed.
  vivarGlobal.terminals[index] = nullptr;
  pthread_mutex_lock(&term->controlLock);
  term->controlLocked = 1;
  pthread_mutex_unlock(&vivarGlobal.listLock);
  // Only an opened terminal has a read lock and a child, so one never opened, or already closed,
  // skips vivarClose.
  int result = term->opened ? vivarClose(term) : 0;
  pthread_mutex_unlock(&term->controlLock);
  free_terminal(term);
  return result;
}

extern "C" void vivar_close_all(void) {
  pthread_mutex_lock(&vivarGlobal.listLock);
  for (VivarTerminal* term : vivarGlobal.terminals) {
    // A terminal whose control lock another caller holds is left to it:
    // waiting here, with the list lock held, could deadlock with that caller.
    if (!term || !term->opened || term->controlLocked) continue;
    // vivarClose waits for a running read here with the list lock held. That wait can end because
    // vivar_read gives up its read lock before it asks for the list lock again. The terminals are
    // closed but keep their slots.
    pthread_mutex_lock(&term->controlLock);
    vivarClose(term);
    pthread_mutex_unlock(&term->controlLock);
  }
  pthread_mutex_unlock(&vivarGlobal.listLock);
}

extern "C" int vivar_setecho(int index, int echo) {
  VivarTerminal* term;
  int checked = lock_active("vivar_setecho", index, &term);
  if (checked != 0) return checked;
  int result = 0;
  if (vivarShellInit(term, 1) != 0) {
    result = -1;
  } else {
    term->inputEchoOff = echo == 0;
    term->inputEchoPending = 0;
  }
  pthread_mutex_unlock(&vivarGlobal.listLock);
  return result;
}

extern "C" int vivar_input_hidden(int index) {
  VivarTerminal* term;
  int checked = lock_active("vivar_input_hidden", index, &term);
  if (checked != 0) return checked;
  // Also 1 right after vivar_open, because inputEchoOff starts at 1 and changes with the first
  // input or with vivar_setecho.
  int hidden = term->inputEchoOff || vivarTtyReadsSecret(term) ? 1 : 0;
  pthread_mutex_unlock(&vivarGlobal.listLock);
  return hidden;
}

extern "C" int vivar_resize(int index, int rows, int cols) {
  if (out_of_range("vivar_resize", index)) return -1;
  if (rows < 1 || cols < 1) return -1;
  if (rows > VIVAR_MAX_ROWS || cols > VIVAR_MAX_COLS) {
    tlog_message("vivar_resize: Error - terminal size %dx%d out of range\n", rows, cols);
    return -1;
  }
  VivarTerminal* term;
  int checked = lock_active("vivar_resize", index, &term);
  if (checked != 0) return checked;
  int result = 0;
  // An unchanged size does nothing, so the screen contents survive a repeated call.
  if (rows != term->nRows || cols != term->nCols) {
    PR_Free(term->output.screenChars);
    PR_Free(term->output.screenStyles);
    term->output.screenChars = nullptr;
    term->output.screenStyles = nullptr;
    term->nRows = rows;
    term->nCols = cols;
    if (term->output.outputMode == VIVAR_OUTPUT_SCREEN) {
      if (vivarClearOutputScreen(term) != 0) result = -1;
      // Rows count from the bottom, so the scroll region covers the whole screen: with 24 rows its
      // top is 23 and its bottom 0.
      term->output.scrollTop = rows - 1;
      term->output.scrollBottom = 0;
    }
    // The child hears of the new size only if the screen could be rebuilt. A child on pipes has no
    // window size to change.
    if (result == 0 && term->usesPty && pty_resize(&term->pty, rows, cols, 0, 0) != 0) result = -1;
  }
  pthread_mutex_unlock(&vivarGlobal.listLock);
  return result;
}

// The position is ignored; the result only tells whether the terminal is active.
extern "C" int vivar_setcursor(int index, int /*row*/, int /*col*/) {
  VivarTerminal* term;
  int checked = lock_active("vivar_setcursor", index, &term);
  if (checked != 0) return checked;
  pthread_mutex_unlock(&vivarGlobal.listLock);
  return 0;
}

// Length of the next record of plain data: at most one control character,
// and only as its last one, so that each editing key arrives on its own.
static int plain_record_length(const UNICHAR* buf, int count) {
  const UNICHAR kEsc = 0x1B;
  // "ab" and a carriage return make one record of 3. "ab", ESC, "[A" makes a record of 2 and then
  // one of 3, because ESC always starts a record and so stays with the characters after it. The
  // count must be at least 1, as buf[0] is read unconditionally.
  if (buf[0] < 0x20 && buf[0] != kEsc) return 1;
  int n = 1;
  while (n < count && n < VIVAR_RECORD_MAX_CHARS) {
    UNICHAR c = buf[n];
    if (c == kEsc) break;
    ++n;
    if (c < 0x20) break;
  }
  return n;
}

namespace {

// What every call that sends input does first: the terminal is checked,
// the library's echo is settled and the init command is typed. 0, -1, -2.
int prepare_input(const char* fn, int index, VivarTerminal** result) {
  VivarTerminal* term;
  int checked = lock_active(fn, index, &term);
  if (checked != 0) return checked;
  if (term->inputEchoPending == 1) term->inputEchoPending = term->inputEchoOff = 0;
  int init = vivarShellInit(term, 1);
  pthread_mutex_unlock(&vivarGlobal.listLock);
  if (init != 0) return -1;
  *result = term;
  return 0;
}

// Queues `count` characters as records of `type`, each at most `length`
// long. 0 or -1.
int queue_records(const char* fn, VivarTerminal* term, int type, const UNICHAR* buf, int count,
                  int (*length)(const UNICHAR*, int)) {
  // The length function must return at least 1 and at most what is left, or the loop would not end
  // correctly. Records already written stay queued when a later one fails, which is why
  // vivar_paste checks the room first.
  for (int done = 0; done < count;) {
    int n = length(buf + done, count - done);
    if (vivarInputPipeWrite(term, type, buf + done, n) != 0) {
      tlog_message("%s: Error in writing to input pipe buffer\n", fn);
      return -1;
    }
    done += n;
  }
  return 0;
}

int whole_record_length(const UNICHAR*, int count) {
  return count < VIVAR_RECORD_MAX_CHARS ? count : VIVAR_RECORD_MAX_CHARS;
}

// Bytes of the records that queue_records makes of the text.
long records_bytes(const UNICHAR* buf, int count, int (*length)(const UNICHAR*, int)) {
  // Must be given the same length function as queue_records, or the sum would not match what is
  // written. "ab", a carriage return and "cd" split as plain input into records of 3 and 2: two
  // headers plus 10 bytes, at two bytes a character.
  long bytes = 0;
  for (int done = 0; done < count;) {
    int n = length(buf + done, count - done);
    bytes += VIVAR_RECORD_HEADER + 2L * n;
    done += n;
  }
  return bytes;
}

// A paste is queued whole or not at all: half of one could run its first
// lines, or leave a program waiting for the end marker.
bool paste_fits(VivarTerminal* term, long bytes) {
  int room = vivarInputPipeRoom(term);
  // A negative room does not refuse the paste here; it goes on to the writes, which report their
  // own failure.
  if (room < 0 || bytes <= room) return true;
  tlog_message(
      "vivar_paste: Error - a paste of %ld bytes does not fit the %d bytes free for input; "
      "nothing of it was sent\n",
      bytes, room);
  return false;
}

bool valid_text(const char* fn, const UNICHAR* buf, int count) {
  // A null buffer is accepted only together with a count of 0.
  if (count >= 0 && (count == 0 || buf)) return true;
  tlog_message("%s: Error - invalid character count %d\n", fn, count);
  return false;
}

}  // namespace

extern "C" int vivar_write(int index, const UNICHAR* buf, int count, int datatype) {
  VivarTerminal* term;
  int prepared = prepare_input("vivar_write", index, &term);
  if (prepared != 0) return prepared;
  if (!valid_text("vivar_write", buf, count)) return -1;
  if (datatype >= VIVAR_RECORD_PASTE_BEGIN && datatype <= VIVAR_RECORD_PASTE_END) {
    tlog_message("vivar_write: Error - data type %d is for vivar_paste only\n", datatype);
    return -1;
  }
  // The init command's record type is the library's own: written here, a
  // line would go out as typed whatever mode the program reads keys in.
  if (datatype == VIVAR_RECORD_INIT_LINE) {
    tlog_message("vivar_write: Error - data type %d is for the init command only\n", datatype);
    return -1;
  }
  // Plain data is cut at control characters as well as by length; other types are cut only at
  // VIVAR_RECORD_MAX_CHARS.
  bool plain = datatype == VIVAR_WRITE_PLAIN_INPUT || datatype == VIVAR_WRITE_PLAIN_OUTPUT;
  return queue_records("vivar_write", term, datatype, buf, count,
                       plain ? plain_record_length : whole_record_length);
}

extern "C" int vivar_bracketed_paste(int index) {
  VivarTerminal* term;
  int checked = lock_active("vivar_bracketed_paste", index, &term);
  if (checked != 0) return checked;
  // vivarRead runs without the list lock, so holding that lock here does not keep the flag from
  // changing; hence the atomic load.
  int on = __atomic_load_n(&term->bracketedPaste, __ATOMIC_ACQUIRE) ? 1 : 0;
  pthread_mutex_unlock(&vivarGlobal.listLock);
  return on;
}

// Returns 1 when the program has bracketed paste on, 0 when the text was queued as plain typing,
// -1 on an error and -2 when the terminal is not active.
extern "C" int vivar_paste(int index, const UNICHAR* buf, int count) {
  VivarTerminal* term;
  int prepared = prepare_input("vivar_paste", index, &term);
  if (prepared != 0) return prepared;
  if (!valid_text("vivar_paste", buf, count)) return -1;
  // Decided once for the whole paste, however many records it takes.
  if (!__atomic_load_n(&term->bracketedPaste, __ATOMIC_ACQUIRE)) {
    if (!paste_fits(term, records_bytes(buf, count, plain_record_length))) return -1;
    return queue_records("vivar_paste", term, VIVAR_WRITE_PLAIN_INPUT, buf, count,
                         plain_record_length);
  }
  // Sized for the uncleaned text, so cleaning must not lengthen it. At least one element keeps
  // data() usable for an empty paste.
  std::vector<UNICHAR> text(count > 0 ? count : 1);
  int kept = vivarCleanPaste(buf, count, text.data());
  // When cleaning leaves nothing, no markers are sent either, and the program sees no empty paste.
  if (kept == 0) return 1;
  // The start and end records carry no text, only their headers. A text that fits in one record
  // thus needs three headers plus two bytes a character.
  long markers = 2 * VIVAR_RECORD_HEADER;
  if (!paste_fits(term, markers + records_bytes(text.data(), kept, whole_record_length))) return -1;
  if (vivarInputPipeWrite(term, VIVAR_RECORD_PASTE_BEGIN, nullptr, 0) != 0 ||
      queue_records("vivar_paste", term, VIVAR_RECORD_PASTE_TEXT, text.data(), kept,
                    whole_record_length) != 0 ||
      vivarInputPipeWrite(term, VIVAR_RECORD_PASTE_END, nullptr, 0) != 0) {
    tlog_message("vivar_paste: Error in writing to input pipe buffer\n");
    return -1;
  }
  return 1;
}

extern "C" int vivar_read(int index, int timeout, UNICHAR* buf, int count, unsigned short* style,
                          int* opcodes, int* opvals, int* buf_row, int* buf_col, int* cursor_row,
                          int* cursor_col) {
  int* outs[6] = {opcodes, opvals, buf_row, buf_col, cursor_row, cursor_col};
  VivarTerminal* term;
  int checked = lock_active("vivar_read", index, &term);
  if (checked != 0) {
    // The outputs are zeroed only when the terminal is not active; an index out of range or a
    // second reader leaves them untouched.
    if (checked == -2)
      for (int* o : outs)
        if (o) *o = 0;
    return checked;
  }
  // A second reader is refused instead of waiting for the first, which may sit in poll for its
  // whole timeout.
  if (term->readLocked) {
    pthread_mutex_unlock(&vivarGlobal.listLock);
    lock_busy("vivar_read");
    return -1;
  }
  // Taken before the list lock is released, so that a close starting right after this waits for
  // the read.
  pthread_mutex_lock(&term->readLock);
  term->readLocked = 1;
  pthread_mutex_unlock(&vivarGlobal.listLock);

  VivarReadArgs args;
  args.buf = buf;
  args.style = style;
  // With either buffer missing or no room, no characters can be returned, but the read still runs
  // and its opcodes and positions are still reported.
  args.max_count = buf && style && count > 0 ? count : 0;
  args.read_count = 0;
  args.opcodes = args.opvals = 0;
  args.buf_row = args.buf_col = args.cursor_row = args.cursor_col = -1;
  int result = vivarRead(term, &args, timeout);
  // vivarRead's 0 becomes the number of characters read; any other result goes back to the caller
  // as it is.
  if (result == 0) result = args.read_count;
  int values[6] = {args.opcodes, args.opvals,     args.buf_row,
                   args.buf_col, args.cursor_row, args.cursor_col};
  for (int i = 0; i < 6; ++i)
    if (outs[i]) *outs[i] = values[i];
  if (result == -1) {
    tlog_warning("vivar_read: Warning - VIVAR %d suspended due to error\n", index);
    term->suspended = 1;
  }
  term->readLocked = 0;
  pthread_mutex_unlock(&term->readLock);

  // Nonzero opcodes mean the read brought something, which is the sign that the init command can
  // be typed. Passing 0 sends at most one command per read.
  pthread_mutex_lock(&vivarGlobal.listLock);
  // The terminal may have been closed or deleted once the read lock was free.
  if (vivarGlobal.terminals[index] == term && term->opened && args.opcodes != 0 &&
      vivarShellInit(term, 0) != 0)
    result = -1;
  pthread_mutex_unlock(&vivarGlobal.listLock);
  return result;
}
