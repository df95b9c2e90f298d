/*
 * Carries typed records through a non-blocking pipe, keeping each one whole even when the pipe
 * takes only part of it. A writer first drains the overflow, then writes its record, and stores
 * any unwritten tail as the new overflow. The reader calls the flush after making room, so a
 * stored tail can follow. The pipe lock guards the write end and the overflow in all calls but
 * creation, which takes no lock and so must come before the terminal is shared.
 */
#include "inputPipe.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

// Writes what the overflow holds; the lock is held. True when it is empty.
bool flush_locked(VivarTerminal* term) {
  while (term->pipeOverflowBytes > 0) {
    ssize_t n = write(term->inputPipeWrite, term->pipeOverflow, term->pipeOverflowBytes);
    if (n > 0) {
      memmove(term->pipeOverflow, term->pipeOverflow + n, term->pipeOverflowBytes - n);
      term->pipeOverflowBytes -= static_cast<int>(n);
    } else if (n == -1 && errno == EINTR) {
      continue;
    } else {
      return false;
    }
  }
  return true;
}

}  // namespace

int vivarInputPipeCreate(VivarTerminal* term) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return -1;
  // A larger pipe makes a full pipe rare when a caller writes a lot at once;
  // the default size is kept when the system refuses.
  fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
  term->inputPipeRead = fds[0];
  term->inputPipeWrite = fds[1];
  term->pipeOverflowBytes = 0;
  return 0;
}

int vivarInputPipeWrite(VivarTerminal* term, int type, const UNICHAR* chars, int count) {
  if (count < 0 || count > VIVAR_RECORD_MAX_CHARS) return -1;
  // Header and units are joined in one buffer so that a single write can take the whole record.
  unsigned char record[VIVAR_RECORD_HEADER + 2 * VIVAR_RECORD_MAX_CHARS];
  uint16_t header[2] = {static_cast<uint16_t>(count), static_cast<uint16_t>(type)};
  memcpy(record, header, sizeof header);
  if (count > 0) memcpy(record + VIVAR_RECORD_HEADER, chars, 2 * static_cast<size_t>(count));
  int size = VIVAR_RECORD_HEADER + 2 * count;

  pthread_mutex_lock(&term->pipeLock);
  int result = -1;
  // Since the overflow must be empty before a new record starts, it never holds more than the tail
  // of one record.
  if (term->inputPipeWrite >= 0 && flush_locked(term)) {
    ssize_t n;
    do {
      n = write(term->inputPipeWrite, record, size);
    } while (n == -1 && errno == EINTR);
    if (n == size) {
      result = 0;
    } else if (n > 0) {
      // Keep the record whole: its rest goes out before anything else.
      memcpy(term->pipeOverflow, record + n, size - n);
      // A record of 100 units has 204 bytes; if the pipe takes 150, the last 54 wait here and the
      // record still counts as queued.
      term->pipeOverflowBytes = size - static_cast<int>(n);
      result = 0;
    }
  }
  pthread_mutex_unlock(&term->pipeLock);
  // The flag is raised only for a queued record, and the release order makes the record's writes
  // visible to a thread that reads the flag with acquire.
  if (result == 0) __atomic_store_n(&term->inputWaiting, 1, __ATOMIC_RELEASE);
  return result;
}

int vivarInputPipeRoom(VivarTerminal* term) {
  pthread_mutex_lock(&term->pipeLock);
  int room = -1, unread = 0;
  if (term->inputPipeWrite >= 0) {
    int size = fcntl(term->inputPipeWrite, F_GETPIPE_SZ);
    if (size > 0 && ioctl(term->inputPipeRead, FIONREAD, &unread) == 0) {
      // With a pipe of 65536 bytes, 60000 unread and 4000 in the overflow, the room is 1536.
      room = size - unread - term->pipeOverflowBytes;
      if (room < 0) room = 0;
    }
  }
  pthread_mutex_unlock(&term->pipeLock);
  return room;
}

void vivarInputPipeFlush(VivarTerminal* term) {
  pthread_mutex_lock(&term->pipeLock);
  if (term->inputPipeWrite >= 0) flush_locked(term);
  pthread_mutex_unlock(&term->pipeLock);
}

void vivarInputPipeClose(VivarTerminal* term) {
  pthread_mutex_lock(&term->pipeLock);
  if (term->inputPipeWrite >= 0) close(term->inputPipeWrite);
  if (term->inputPipeRead >= 0) close(term->inputPipeRead);
  // The -1 makes later writes, flushes and room queries stop early, and lets a second close do
  // nothing.
  term->inputPipeWrite = term->inputPipeRead = -1;
  term->pipeOverflowBytes = 0;
  pthread_mutex_unlock(&term->pipeLock);
}
