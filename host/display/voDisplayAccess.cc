/*
 * Decides from plain strings whether a request may reach the display, and makes the token it has
 * to carry. The host check splits the header into host and port, then compares parsed addresses;
 * the origin check builds on the host text. The two extractors copy a candidate token out of the
 * query or path, and the comparison judges it. An empty string means "no token" throughout, and
 * the comparison refuses it. No function keeps state between calls.
 */
#include "voDisplayAccess.h"

#include <gio/gio.h>
#include <sys/random.h>

#include <cerrno>
#include <cstring>

std::string VO_NewDisplayToken() {
  unsigned char bytes[32];
  size_t got = 0;
  // getrandom may deliver fewer bytes than asked or be interrupted by a signal, so each round
  // continues at offset `got` until all 32 are filled.
  while (got < sizeof bytes) {
    ssize_t n = getrandom(bytes + got, sizeof bytes - got, 0);
    if (n < 0) {
      if (errno == EINTR) continue;
      return std::string();
    }
    got += static_cast<size_t>(n);
  }
  static const char kHex[] = "0123456789abcdef";
  std::string token;
  for (unsigned char b : bytes) {
    token += kHex[b >> 4];
    token += kHex[b & 0xF];
  }
  // A plain memset of a buffer that is not read again could be optimised away.
  explicit_bzero(bytes, sizeof bytes);
  return token;
}

bool VO_DisplayTokensEqual(const std::string& given, const std::string& expected) {
  if (expected.empty() || given.size() != expected.size()) return false;
  unsigned char diff = 0;
  // No early exit: differing bits gather in `diff`, which stays 0 only if every byte matches.
  for (size_t i = 0; i < expected.size(); ++i)
    diff |= static_cast<unsigned char>(given[i] ^ expected[i]);
  return diff == 0;
}

std::string voDisplayEndpoint::HostPort() const {
  std::string host = address.find(':') != std::string::npos ? "[" + address + "]" : address;
  return host + ":" + std::to_string(port);
}

namespace {

std::string LowerASCII(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// Splits "name:port" or "[v6]:port"; false when the port is missing or not
// a number.
bool SplitHostPort(const std::string& hostPort, std::string* host, uint32_t* port) {
  size_t colon;
  if (!hostPort.empty() && hostPort[0] == '[') {
    size_t close = hostPort.find(']');
    // For "[::1]:8080" the bracket closes at 4, so the host is "::1" and the colon is at 5.
    if (close == std::string::npos || close + 1 >= hostPort.size() || hostPort[close + 1] != ':')
      return false;
    *host = hostPort.substr(1, close - 1);
    colon = close + 1;
  } else {
    colon = hostPort.rfind(':');
    if (colon == std::string::npos) return false;
    *host = hostPort.substr(0, colon);
    if (host->find(':') != std::string::npos) return false;  // bare IPv6
  }
  std::string digits = hostPort.substr(colon + 1);
  // Five digits give at most 99999, so `value` cannot overflow; a number above 65535 passes here
  // but never equals a 16-bit port.
  if (digits.empty() || digits.size() > 5) return false;
  uint32_t value = 0;
  for (char c : digits) {
    if (c < '0' || c > '9') return false;
    value = value * 10 + static_cast<uint32_t>(c - '0');
  }
  *port = value;
  return true;
}

bool IsIPLiteral(const std::string& host) {
  GInetAddress* a = g_inet_address_new_from_string(host.c_str());
  if (!a) return false;
  g_object_unref(a);
  return true;
}

// Compares parsed forms, so "0:0:0:0:0:0:0:1" equals "::1"; text that does not parse equals
// nothing.
bool SameAddress(const std::string& a, const std::string& b) {
  GInetAddress* x = g_inet_address_new_from_string(a.c_str());
  GInetAddress* y = g_inet_address_new_from_string(b.c_str());
  bool same = x && y && g_inet_address_equal(x, y);
  if (x) g_object_unref(x);
  if (y) g_object_unref(y);
  return same;
}

}  // namespace

bool VO_DisplayHostAllowed(const voDisplayEndpoint& endpoint, const std::string& hostHeader) {
  std::string host;
  uint32_t port = 0;
  if (!SplitHostPort(LowerASCII(hostHeader), &host, &port) || port != endpoint.port) return false;
  if (endpoint.loopback && host == "localhost") return true;
  if (!IsIPLiteral(host)) return false;
  return endpoint.wildcard || SameAddress(host, endpoint.address);
}

bool VO_DisplayOriginAllowed(const std::string& host, const std::string& origin) {
  return !host.empty() && LowerASCII(origin) == "http://" + LowerASCII(host);
}

std::string VO_DisplayQueryToken(const char* query) {
  if (!query) return std::string();
  const char* p = query;
  while (*p) {
    const char* end = strchr(p, '&');
    size_t len = end ? static_cast<size_t>(end - p) : strlen(p);
    // In "a=1&token=ab" the second part has length 8 and yields "ab"; an empty "token=" is skipped
    // and the search goes on.
    if (len > 6 && strncmp(p, "token=", 6) == 0) return std::string(p + 6, len - 6);
    if (!end) break;
    p = end + 1;
  }
  return std::string();
}

std::string VO_DisplayStylePathToken(const char* path) {
  static const char kPrefix[] = "/style/";
  if (!path || strncmp(path, kPrefix, sizeof kPrefix - 1) != 0) return std::string();
  const char* token = path + sizeof kPrefix - 1;
  const char* end = strchr(token, '/');
  // "/style/ab/3/0/sheet.css" yields "ab"; without a slash after the token the result is empty.
  return end ? std::string(token, static_cast<size_t>(end - token)) : std::string();
}

bool VO_IsLoopbackAddress(const std::string& address) {
  GInetAddress* a = g_inet_address_new_from_string(address.c_str());
  if (!a) return false;
  bool loopback = g_inet_address_get_is_loopback(a);
  // The family test ensures 16 bytes, so b[12], the first IPv4 octet after the 12-byte prefix, can
  // be read.
  if (!loopback && g_inet_address_get_family(a) == G_SOCKET_FAMILY_IPV6) {
    // ::ffff:127.x.y.z, an IPv4 loopback address in IPv6 form
    const guint8* b = g_inet_address_to_bytes(a);
    static const guint8 kMapped[12] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xff, 0xff};
    loopback = memcmp(b, kMapped, 12) == 0 && b[12] == 127;
  }
  g_object_unref(a);
  return loopback;
}
