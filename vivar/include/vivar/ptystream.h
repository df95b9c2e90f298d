// A child process whose standard input, output and (by choice) error are the
// slave side of a pseudo-terminal; the caller reads and writes the master.
// Failures are reported as one line on the standard error stream.
#ifndef VIVAR_PTYSTREAM_H
#define VIVAR_PTYSTREAM_H

#include <sys/types.h>

#ifdef __cplusplus
extern "C" {
#endif

// Large enough for any device path the system hands out ("/dev/pts/NNNNNN").
#define PTY_NAME_SIZE 64

typedef struct PTY {
  int ptyFD;                    // master descriptor; -1 after close
  int errpipeFD;                // read end of the child's separate standard error, or -1
  pid_t pid;                    // the child; 0 after close
  int debug;                    // diagnostic flag copied from the create call
  char ptyName[PTY_NAME_SIZE];  // path of the master device
  char ttyName[PTY_NAME_SIZE];  // path of the slave device
} PTY;

// `errfd` >= 0: the child's standard error is that descriptor; -1: the slave
// like its input and output; below -1: a pipe whose read end is `errpipeFD`.
// `argv` null runs $SHELL (or /bin/sh) with no arguments. `noexport` runs the
// command by path with an empty environment. Returns 0 or -1.
int pty_create(PTY* pty, char* const argv[], int rows, int cols, int xpix, int ypix, int errfd,
               int noblock, int noecho, int noexport, int debug);

// As pty_create, with `env` ("NAME=value" entries, null-terminated, may be
// null) set in the child's environment on top of the inherited one (or as
// the whole environment under `noexport`).
int pty_create_env(PTY* pty, char* const argv[], int rows, int cols, int xpix, int ypix, int errfd,
                   int noblock, int noecho, int noexport, int debug, char* const env[]);

// Sets the window size; the system signals the change to the child.
int pty_resize(PTY* pty, int rows, int cols, int xpix, int ypix);

// Hangs the child's process group up, kills it if it has not gone after a
// short grace period, reaps it, and closes the descriptors.
int pty_close(PTY* pty);

#ifdef __cplusplus
}
#endif

#endif
