// The vornix program's command line.
#ifndef VORNIX_APP_VORNIXOPTIONS_H
#define VORNIX_APP_VORNIXOPTIONS_H

#include <cstdint>
#include <string>

struct VornixOptions {
  bool openBrowser = true;  // --no-browser clears it
  uint16_t port = 0;        // 0: a free port
  std::string listen = "127.0.0.1";
  bool allowRemote = false;
  bool help = false;
};

// Exit status for a command line that cannot be used.
constexpr int kUsageStatus = 2;

// Parses argv[1..]. On a bad command line returns false and sets *error to
// one line saying what is wrong.
bool ParseVornixOptions(int argc, const char* const* argv, VornixOptions* options,
                        std::string* error);

// Whether `address` is a numeric loopback address (127.0.0.0/8 or ::1) or
// the name "localhost". Anything else lets other machines reach the port.
bool IsLoopbackAddress(const std::string& address);

// The usage text for --help.
const char* VornixUsage();

#endif
