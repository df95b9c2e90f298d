/*
 * Builds JSON text in one string, each value or key first calling Separate for its comma. One flag
 * serves any depth of nesting, since an opening bracket clears it and a closing one sets it.
 * Nesting is not checked: callers must pair the brackets and follow each key with one value.
 */
#include "voDisplayJson.h"

namespace {

void AppendEscape(std::string& out, uint32_t c) {
  static const char kHex[] = "0123456789abcdef";
  out += "\\u";
  // Takes four hex digits, highest first, which is enough because NeedsEscape picks nothing above
  // 0x2029.
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(c >> shift) & 0xF];
}

// Escapes what JSON requires (quote, backslash, controls), the line
// separators older script parsers stop at, and '<' so that no text can look
// like markup to anything reading the message.
bool NeedsEscape(uint32_t c) {
  return c < 0x20 || c == '"' || c == '\\' || c == '<' || c == 0x2028 || c == 0x2029 ||
         c == 0x7F;
}

}  // namespace

void voJsonWriter::Separate() {
  if (needComma_) out_ += ',';
  needComma_ = true;
}

voJsonWriter& voJsonWriter::BeginObject() {
  Separate();
  out_ += '{';
  needComma_ = false;
  return *this;
}

voJsonWriter& voJsonWriter::EndObject() {
  out_ += '}';
  needComma_ = true;
  return *this;
}

voJsonWriter& voJsonWriter::BeginArray() {
  Separate();
  out_ += '[';
  needComma_ = false;
  return *this;
}

voJsonWriter& voJsonWriter::EndArray() {
  out_ += ']';
  needComma_ = true;
  return *this;
}

voJsonWriter& voJsonWriter::Key(const char* name) {
  Separate();
  out_ += '"';
  out_ += name;  // our own names: plain ASCII
  out_ += "\":";
  // Cleared so that the value follows the colon without a comma.
  needComma_ = false;
  return *this;
}

voJsonWriter& voJsonWriter::String(const voString& text) {
  Separate();
  out_ += '"';
  for (size_t i = 0; i < text.size(); ++i) {
    uint32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      // Joins a surrogate pair into one character: D83D DE00 gives 0x10000 + 0xF400 + 0x200 =
      // 0x1F600.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = 0xFFFD;  // a lone surrogate has no UTF-8 form
    }
    if (c == '"') {
      out_ += "\\\"";
    } else if (c == '\\') {
      out_ += "\\\\";
    } else if (c == '\n') {
      out_ += "\\n";
    } else if (NeedsEscape(c)) {
      AppendEscape(out_, c);
    } else {
      VO_AppendUTF8(out_, c);
    }
  }
  out_ += '"';
  return *this;
}

voJsonWriter& voJsonWriter::String(const std::string& utf8) {
  // Goes through the UCS-2 form so that both overloads escape alike.
  return String(voString::FromUTF8(utf8));
}

voJsonWriter& voJsonWriter::Number(int64_t n) {
  Separate();
  out_ += std::to_string(n);
  return *this;
}

voJsonWriter& voJsonWriter::Bool(bool b) {
  Separate();
  out_ += b ? "true" : "false";
  return *this;
}

voJsonWriter& voJsonWriter::Null() {
  Separate();
  out_ += "null";
  return *this;
}
