// What the pseudo-terminal and the pipe children share: the environment and
// argument vector prepared before forking, the async-signal-safe set-up done
// in the child, and ending and reaping a child.
#ifndef VIVAR_CHILDPROCESS_H
#define VIVAR_CHILDPROCESS_H

#include <sys/types.h>

#include <string>
#include <vector>

namespace vivar {

// Everything the child needs, built in the parent, so that the child between
// fork and exec only makes async-signal-safe calls.
struct ExecPlan {
  std::vector<std::string> args;
  std::vector<std::string> env;
  std::vector<char*> argv;  // into args, null-terminated
  std::vector<char*> envp;  // into env, null-terminated
  bool by_path = false;     // execve with envp instead of a PATH search
  bool inherit_env = true;  // no env entries were given: exec keeps environ
  int max_fd = 1024;        // highest descriptor open before the fork
  std::string exec_error;   // the line written when exec fails

  // `argv` null means `default_program` alone. `extra_env` entries override
  // the inherited ones (or form the environment under `noexport`).
  void prepare(char* const argv_in[], const std::string& default_program, bool noexport,
               char* const extra_env[], const std::string& exec_error_prefix);
};

// In the child: default signal dispositions and an empty signal mask, with
// the terminal-stop signals ignored when `ignore_tty_stops`.
void child_reset_signals(bool ignore_tty_stops);

// In the child: closes every descriptor from 3 on.
void child_close_from_3(int max_fd);

// In the child: writes `text` to descriptor 2.
void child_write_error(const char* text);

// In the child: runs the plan; on failure writes its error line and exits 127.
[[noreturn]] void child_exec(const ExecPlan& plan);

// Hangs up the child's process group, kills it after a short grace period
// if it has not gone, and reaps it. Safe when the child has been reaped
// elsewhere already.
void end_child(pid_t pid);

}  // namespace vivar

#endif
