// Writes the JSON messages the display sends to its client. Host text is
// UCS-2 and goes out as UTF-8 JSON strings, every character that JSON or a
// browser's parser could take for something else escaped.
#ifndef HOST_DISPLAY_VODISPLAYJSON_H
#define HOST_DISPLAY_VODISPLAYJSON_H

#include <cstdint>
#include <string>

#include "host/voString.h"

class voJsonWriter {
 public:
  // Values and separators: the writer puts the commas itself.
  voJsonWriter& BeginObject();
  voJsonWriter& EndObject();
  voJsonWriter& BeginArray();
  voJsonWriter& EndArray();
  // An object member's name; the value follows.
  voJsonWriter& Key(const char* name);
  voJsonWriter& String(const voString& text);
  voJsonWriter& String(const std::string& utf8);
  voJsonWriter& Number(int64_t n);
  voJsonWriter& Bool(bool b);
  voJsonWriter& Null();

  const std::string& Text() const { return out_; }
  std::string Take() { return std::move(out_); }
  bool Empty() const { return out_.empty(); }

 private:
  void Separate();

  std::string out_;
  // Set after a value or an opening bracket: the next value needs a comma.
  bool needComma_ = false;
};

#endif
