/*
 * Wraps text in quotes for a script or for a shell, in one pass over its characters, rewriting
 * those that cannot stand for themselves there.
 */
#include "kexScriptLiteral.h"

namespace {

bool NeedsEscape(char16_t c) {
  if (c < 0x20 || c == 0x7F || c == 0x2028 || c == 0x2029) return true;
  switch (c) {
    case u'\'':
    case u'"':
    case u'\\':
    case u'<':
    case u'>':
    case u'&':
    case u'#':
    case u'`':
      return true;
    default:
      return false;
  }
}

}  // namespace

voString kexScriptStringLiteral(const voString& text, char16_t quote) {
  static const char kHex[] = "0123456789abcdef";
  voString out;
  out.reserve(text.size() + 2);
  out += quote;
  for (char16_t c : text) {
    if (!NeedsEscape(c)) {
      out += c;
      continue;
    }
    out += u"\\u";
    for (int shift = 12; shift >= 0; shift -= 4) out += static_cast<char16_t>(kHex[(c >> shift) & 0xF]);
  }
  out += quote;
  return out;
}

voString kexShellQuote(const voString& text) {
  voString out = u"'";
  for (char16_t c : text) {
    // A shell knows no escape inside single quotes, so the quoting is closed, a backslashed quote
    // added and the quoting reopened: a'b becomes 'a'\''b'.
    if (c == u'\'')
      out += u"'\\''";
    else
      out += c;
  }
  out += u'\'';
  return out;
}
