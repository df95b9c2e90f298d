// Who may use the display: the holder of the run's token, talking to us by
// our own address. The checks are plain functions of the request's parts so
// that they can be tested without a server.
#ifndef HOST_DISPLAY_VODISPLAYACCESS_H
#define HOST_DISPLAY_VODISPLAYACCESS_H

#include <cstdint>
#include <string>

// A new token of 256 bits from the kernel's random source, as lowercase
// hex. Empty if the kernel gives no randomness (the display must not start
// then).
std::string VO_NewDisplayToken();

// Compares in time that depends only on the lengths, so that a wrong guess
// tells nothing about how much of it was right.
bool VO_DisplayTokensEqual(const std::string& given, const std::string& expected);

// What the display listens on, as the browser names it.
struct voDisplayEndpoint {
  std::string address;  // an IP literal, IPv6 without brackets
  uint16_t port = 0;
  bool loopback = true;
  // listening on every address (0.0.0.0 or ::)
  bool wildcard = false;

  // "127.0.0.1:8080", "[::1]:8080"
  std::string HostPort() const;
};

// The Host header must name the endpoint: its address and port, "localhost"
// with the port when it listens on loopback, or any IP literal with the
// port when it listens on every address. A DNS name other than localhost is
// refused, whatever it resolves to: that is how a rebinding page reaches a
// local server.
bool VO_DisplayHostAllowed(const voDisplayEndpoint& endpoint, const std::string& host);

// A WebSocket's Origin must be the page we served: "http://" and the Host
// the request was allowed by.
bool VO_DisplayOriginAllowed(const std::string& host, const std::string& origin);

// The value of `token=` in a raw (still percent-encoded) query string, or
// empty. A token is hex, so no decoding is needed; a value that is not
// plain hex is returned as it is and fails the comparison.
std::string VO_DisplayQueryToken(const char* query);

// The token in a stylesheet's path, "/style/<token>/...", or empty. The
// browser resolves a stylesheet's relative url()s against its path and
// drops its query, so the stylesheets' addresses carry the token there.
std::string VO_DisplayStylePathToken(const char* path);

// True for 127.0.0.0/8, ::1 and ::ffff:127.x.y.z.
bool VO_IsLoopbackAddress(const std::string& address);

#endif
