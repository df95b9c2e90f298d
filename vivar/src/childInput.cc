// Writing to the child's input: characters as UTF-8, and bytes that a full
// pseudo-terminal or pipe does not take yet kept in order for later.
#include "childInput.h"

#include <errno.h>
#include <string.h>
#include <unistd.h>

#include "vivarLog.h"

namespace {

// A UCS-2 unit takes at most 3 bytes in UTF-8, so a chunk holds at least 42 units and each round
// of vivarSendData makes progress.
const int kChunkBytes = 128;

}  // namespace

int vivarChildInputFD(const VivarTerminal* term) {
  return term->usesPty ? term->pty.ptyFD : term->child.stdinFD;
}

// A result of 0 does not mean the queue is empty: a descriptor that takes no more also gives 0,
// with the rest still at the front of childQueue. Callers that need it empty must look at
// childQueueBytes.
int vivarFlushChildInput(VivarTerminal* term) {
  int fd = vivarChildInputFD(term);
  while (term->childQueueBytes > 0) {
    ssize_t n = write(fd, term->childQueue, term->childQueueBytes);
    if (n > 0) {
      memmove(term->childQueue, term->childQueue + n, term->childQueueBytes - n);
      term->childQueueBytes -= static_cast<int>(n);
    } else if (n == -1 && errno == EINTR) {
      continue;
    } else if (n == -1 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
      return 0;
    } else {
      return -1;
    }
  }
  return 0;
}

int vivarSendChar(VivarTerminal* term, const unsigned char* bytes, int count) {
  // Bytes already waiting go first, so nothing overtakes them.
  if (vivarFlushChildInput(term) != 0) {
    tlog_message("vivarSendChar: Error %d in writing to child STDIN\n", errno);
    return -1;
  }
  int done = 0;
  // Writing directly is allowed only once the queue has drained; otherwise done stays 0 and the
  // whole input joins the queue's end.
  if (term->childQueueBytes == 0) {
    int fd = vivarChildInputFD(term);
    while (done < count) {
      ssize_t n = write(fd, bytes + done, count - done);
      if (n > 0) {
        done += static_cast<int>(n);
      } else if (n == -1 && errno == EINTR) {
        continue;
      } else if (n == -1 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
        break;
      } else {
        tlog_message("vivarSendChar: Error %d in writing to child STDIN\n", errno);
        return -1;
      }
    }
  }
  // A full pseudo-terminal is not an error: the rest is kept for later.
  int rest = count - done;
  if (rest > 0) {
    if (rest > VIVAR_CHILD_QUEUE_SIZE - term->childQueueBytes) {
      tlog_message("vivarSendChar: Error %d in writing to child STDIN\n", EAGAIN);
      return -1;
    }
    // If 4 of 10 bytes were written, the other 6 are appended here and leave with a later flush or
    // send.
    memcpy(term->childQueue + term->childQueueBytes, bytes + done, rest);
    term->childQueueBytes += rest;
  }
  return 0;
}

int vivarSendData(VivarTerminal* term, const UNICHAR* chars, int count) {
  while (count > 0) {
    unsigned char bytes[kChunkBytes];
    int left = 0, written = 0;
    // A single ASCII unit is its own UTF-8 byte and skips the converter; left stays 0, which ends
    // the loop.
    if (count == 1 && chars[0] < 0x80) {
      bytes[0] = static_cast<unsigned char>(chars[0]);
      written = 1;
    } else {
      ucstoutf8(chars, count, reinterpret_cast<char*>(bytes), kChunkBytes, &left, &written);
    }
    if (vivarSendChar(term, bytes, written) != 0) {
      tlog_message("vivarSendData: Error %d in writing to child STDIN\n", errno);
      return -1;
    }
    // With 100 units of 3 bytes each, 42 fit in 126 bytes, left is 58, and chars moves on by 42.
    chars += count - left;
    count = left;
  }
  return 0;
}

