/*
 * Turns the command line into a VornixOptions and refuses an address other machines could reach
 * unless that was asked for. ParseVornixOptions starts from the defaults, walks the arguments once
 * and stops at the first bad one, so after a false return the options may be half filled. Values
 * may follow as the next argument or after an equals sign.
 */
#include "vornixOptions.h"

#include <arpa/inet.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace {

// Five digits at most keeps strtoul far from overflow, and the digit check turns away the signs
// and spaces it would accept. "00080" gives 80, while "65536" passes both and fails the range
// check.
bool ParsePort(const std::string& text, uint16_t* port) {
  if (text.empty() || text.size() > 5) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  unsigned long value = std::strtoul(text.c_str(), nullptr, 10);
  if (value > 65535) return false;
  *port = static_cast<uint16_t>(value);
  return true;
}

}  // namespace

bool IsLoopbackAddress(const std::string& address) {
  if (address == "localhost") return true;
  in_addr v4{};
  if (inet_pton(AF_INET, address.c_str(), &v4) == 1)
    return (ntohl(v4.s_addr) >> 24) == 127;
  in6_addr v6{};
  if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) return IN6_IS_ADDR_LOOPBACK(&v6);
  return false;
}

const char* VornixUsage() {
  return "Usage: vornix [--no-browser] [--port N] [--listen ADDRESS [--allow-remote]]\n"
         "Starts your shell in the terminal page and shows it in a browser.\n"
         "  --no-browser     only serve the page; open the printed address yourself\n"
         "  --port N         listen on port N (default: a free port)\n"
         "  --listen ADDR    listen on ADDR (default 127.0.0.1)\n"
         "  --allow-remote   allow an ADDR that other machines can reach\n";
}

bool ParseVornixOptions(int argc, const char* const* argv, VornixOptions* options,
                        std::string* error) {
  *options = VornixOptions();
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    std::string value;
    bool hasInlineValue = false;
    size_t equals = arg.find('=');
    // "--port=80" becomes "--port" with the value "80". An option that takes no value is refused
    // as unknown if given one, as in "--no-browser=1".
    if (arg.rfind("--", 0) == 0 && equals != std::string::npos) {
      value = arg.substr(equals + 1);
      arg.resize(equals);
      hasInlineValue = true;
    }
    auto takeValue = [&]() -> bool {
      if (hasInlineValue) return true;
      if (i + 1 >= argc) {
        *error = "option " + arg + " needs a value";
        return false;
      }
      // Moving i on keeps the loop from reading the value as an option; even "--port --help" takes
      // "--help" as the port text.
      value = argv[++i];
      return true;
    };
    if (arg == "--no-browser" && !hasInlineValue) {
      options->openBrowser = false;
    } else if (arg == "--allow-remote" && !hasInlineValue) {
      options->allowRemote = true;
    } else if ((arg == "--help" || arg == "-h") && !hasInlineValue) {
      options->help = true;
    } else if (arg == "--port") {
      if (!takeValue()) return false;
      if (!ParsePort(value, &options->port)) {
        *error = "--port needs a number from 0 to 65535, not '" + value + "'";
        return false;
      }
    } else if (arg == "--listen") {
      if (!takeValue()) return false;
      if (value.empty()) {
        *error = "--listen needs an address";
        return false;
      }
      options->listen = value;
    } else {
      *error = "unknown option '" + std::string(argv[i]) + "'";
      return false;
    }
  }
  // Checked after the loop so that --allow-remote may come before or after --listen.
  if (!IsLoopbackAddress(options->listen) && !options->allowRemote) {
    *error = "--listen " + options->listen +
             " can be reached from other machines; add --allow-remote if that is meant";
    return false;
  }
  return true;
}
