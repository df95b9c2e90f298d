// The cookies of one document, set and read the way a browser's
// document.cookie does.
#ifndef HOST_SRC_DOM_VOCOOKIEJAR_H
#define HOST_SRC_DOM_VOCOOKIEJAR_H

#include <string>
#include <utility>
#include <vector>

#include "host/voString.h"

class voCookieJar {
 public:
  // "name=value" and optional "; attribute[=value]" parts. A later cookie of
  // the same name replaces the earlier one in place. "expires" in the past
  // or "max-age" of 0 or less removes it; other attributes are ignored.
  // Text without "=" is a value with an empty name. Returns false for text
  // with no cookie in it (empty or only attributes).
  bool Set(const voString& text);
  // "name=value" pairs joined by "; " in the order first set; a cookie with
  // an empty name shows only its value.
  voString Get() const;
  void Clear() { cookies_.clear(); }

 private:
  std::vector<std::pair<voString, voString>> cookies_;
};

#endif
