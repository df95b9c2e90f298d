/*
 * Keeps cookies as an ordered list of name and value pairs. Set cuts the text at semicolons, takes
 * the first part as the cookie and reads the rest only to choose between storing and removing; Get
 * joins the list into one string. No attribute is stored, so expiry is judged only at the moment
 * of Set.
 */
#include "voCookieJar.h"

#include <ctime>

namespace {

voString Trim(const voString& s) {
  size_t b = 0, e = s.size();
  while (b < e && (s[b] == u' ' || s[b] == u'\t')) ++b;
  while (e > b && (s[e - 1] == u' ' || s[e - 1] == u'\t')) --e;
  return s.substr(b, e - b);
}

// Parses an HTTP date ("Wdy, DD Mon YYYY HH:MM:SS GMT" and its common
// variants). Returns false when it cannot be read.
bool ParseHttpDate(const std::string& text, time_t* out) {
  static const char* const kFormats[] = {"%a, %d %b %Y %H:%M:%S", "%a, %d-%b-%Y %H:%M:%S",
                                         "%a, %d-%b-%y %H:%M:%S", "%a %b %d %H:%M:%S %Y"};
  for (const char* f : kFormats) {
    struct tm tm = {};
    // strptime stops where the format ends, so a trailing " GMT" stays unread; timegm below then
    // takes the fields as UTC.
    const char* end = strptime(text.c_str(), f, &tm);
    if (end) {
      *out = timegm(&tm);
      return true;
    }
  }
  return false;
}

}  // namespace

bool voCookieJar::Set(const voString& text) {
  size_t semi = text.find(u';');
  voString pair = Trim(text.substr(0, semi));
  voString name, value;
  // Splits at the first "=", so "a=b=c" gives the name "a" and the value "b=c".
  size_t eq = pair.find(u'=');
  if (eq == voString::npos) {
    value = pair;
  } else {
    name = Trim(pair.substr(0, eq));
    value = Trim(pair.substr(eq + 1));
  }
  if (name.empty() && value.empty()) return false;

  bool remove = false;
  while (semi != voString::npos) {
    size_t next = text.find(u';', semi + 1);
    voString attr =
        Trim(text.substr(semi + 1, next == voString::npos ? voString::npos : next - semi - 1));
    semi = next;
    size_t aeq = attr.find(u'=');
    voString aname = Trim(attr.substr(0, aeq)).ToLowerCaseASCII();
    std::string avalue =
        aeq == voString::npos ? std::string() : voString(Trim(attr.substr(aeq + 1))).ToUTF8();
    if (aname == u"max-age") {
      char* end = nullptr;
      long secs = std::strtol(avalue.c_str(), &end, 10);
      // strtol leaves end at the start when it finds no digits, so such a max-age is ignored, not
      // read as 0.
      if (end && end != avalue.c_str() && secs <= 0) remove = true;
    } else if (aname == u"expires") {
      time_t when;
      if (ParseHttpDate(avalue, &when) && when <= std::time(nullptr)) remove = true;
    }
  }

  for (size_t i = 0; i < cookies_.size(); ++i) {
    if (cookies_[i].first == name) {
      if (remove)
        cookies_.erase(cookies_.begin() + static_cast<long>(i));
      else
        cookies_[i].second = value;
      return true;
    }
  }
  if (!remove) cookies_.emplace_back(name, value);
  return true;
}

voString voCookieJar::Get() const {
  voString out;
  for (const auto& c : cookies_) {
    // Set refuses a pair with both sides empty, so each entry adds text and an empty out means the
    // first one.
    if (!out.empty()) out += u"; ";
    if (!c.first.empty()) {
      out += c.first;
      out += u'=';
    }
    out += c.second;
  }
  return out;
}
