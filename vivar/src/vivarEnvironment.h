// Environment entries the library sets for its child.
#ifndef VIVAR_VIVARENVIRONMENT_H
#define VIVAR_VIVARENVIRONMENT_H

#include <string>
#include <vector>

struct VivarEnvironment {
  std::vector<std::string> values;
  std::vector<char*> pointers;
  char* const* entries = nullptr;  // null-terminated, or null for none
};

// Fills `env` with what the child of a terminal gets on top of the caller's
// environment: the terminal type and VIVAR_COOKIE (empty without a cookie, so
// that a cookie of an enclosing session is not passed on).
void vivarChildEnvironment(VivarEnvironment* env, bool on_pty, const char* cookie);

#endif
