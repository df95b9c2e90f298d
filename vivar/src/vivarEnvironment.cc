#include "vivarEnvironment.h"

#include <unistd.h>

#include <string>

// Where the build put the compiled terminal description "vivar".
#ifndef VIVAR_TERMINFO_DIR
#define VIVAR_TERMINFO_DIR ""
#endif

namespace {

bool terminfo_present(const std::string& dir) {
  return !dir.empty() && access((dir + "/v/vivar").c_str(), R_OK) == 0;
}

}  // namespace

void vivarChildEnvironment(VivarEnvironment* env, bool on_pty, const char* cookie) {
  env->values.clear();
  std::string dir = VIVAR_TERMINFO_DIR;
  // A child on a pseudo-terminal is told exactly what the terminal does;
  // without the description (or on pipes) it is told that nothing is there.
  if (on_pty && terminfo_present(dir)) {
    env->values.push_back("TERM=vivar");
    env->values.push_back("TERMINFO=" + dir);
  } else {
    env->values.push_back("TERM=dumb");
  }
  // The cookie goes in through the environment, never as typed input: typed,
  // it would come back in the shell's echo and land in its history file.
  env->values.push_back(std::string("VIVAR_COOKIE=") + (cookie ? cookie : ""));
  env->pointers.clear();
  for (std::string& v : env->values) env->pointers.push_back(v.data());
  env->pointers.push_back(nullptr);
  env->entries = env->pointers.data();
}
