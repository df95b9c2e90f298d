#include "kexSanitizeLog.h"

#include <string>

#include "tlog/tlog.h"

namespace {

// The value as one printable line of bounded length: it comes from a
// command, and must not forge further lines in the log.
std::string Printable(const voString& text) {
  const size_t kLimit = 200;
  std::string shown;
  for (size_t i = 0; i < text.size() && i < kLimit; ++i) {
    PRUnichar c = text[i];
    shown += c >= 0x20 && c < 0x7F ? static_cast<char>(c) : '?';
  }
  if (text.size() > kLimit) shown += "...";
  return shown;
}

}  // namespace

void kexSanitizeLog::RemovedElement(const voString& tag) {
  std::string upper = Printable(tag);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  tlog_message("%s: Warning - rejected %s element in %s\n", mElementWhere, upper.c_str(), mWhat);
}

void kexSanitizeLog::RemovedAttribute(const voString& name, const voString& value) {
  tlog_message("%s: Warning - deleted attribute %s='%s'\n", mAttributeWhere, Printable(name).c_str(),
               Printable(value).c_str());
}
