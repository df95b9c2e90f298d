/*
 * Keeps named preferences of type bool, 32-bit integer or string in memory, and reads and writes
 * them as text. ReadPrefFile loads a file and passes its text to ParseText, which takes statements
 * from a PrefParser and stores the good ones in the same map that the setters use. WritePrefFile
 * turns that map back into statements, with Quote escaping strings in a form that
 * PrefParser::String can undo.
 */
#include "voPrefService.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "host/voString.h"

const voCID& voPrefService::CID() {
  static const voCID kCID = VO_ParseID("{5e0c7b01-3b1d-4c2e-9f4a-6d8b2c0e2002}");
  return kCID;
}

voresult voPrefService::GetBoolPref(const char* name, bool* result) {
  if (!name || !result) return VO_ERROR_NULL_POINTER;
  auto it = prefs_.find(name);
  // The stored type must match exactly: an integer preference read as a bool fails instead of
  // being converted, and *result is left untouched.
  if (it == prefs_.end() || !std::holds_alternative<bool>(it->second)) return VO_ERROR_FAILURE;
  *result = std::get<bool>(it->second);
  return VO_OK;
}

voresult voPrefService::GetIntPref(const char* name, int32_t* result) {
  if (!name || !result) return VO_ERROR_NULL_POINTER;
  auto it = prefs_.find(name);
  if (it == prefs_.end() || !std::holds_alternative<int32_t>(it->second)) return VO_ERROR_FAILURE;
  *result = std::get<int32_t>(it->second);
  return VO_OK;
}

voresult voPrefService::GetCharPref(const char* name, char** result) {
  if (!name || !result) return VO_ERROR_NULL_POINTER;
  auto it = prefs_.find(name);
  if (it == prefs_.end() || !std::holds_alternative<std::string>(it->second))
    return VO_ERROR_FAILURE;
  *result = VO_CopyToHost(std::get<std::string>(it->second));
  // The caller gets its own copy of the text, not a pointer into the map; a null copy is reported
  // as out of memory.
  return *result ? VO_OK : VO_ERROR_OUT_OF_MEMORY;
}

voresult voPrefService::SetBoolPref(const char* name, bool value) {
  if (!name) return VO_ERROR_NULL_POINTER;
  // Replaces the old value along with its type, so a name that held a string reads as a bool from
  // now on.
  prefs_[name] = value;
  return VO_OK;
}

voresult voPrefService::SetIntPref(const char* name, int32_t value) {
  if (!name) return VO_ERROR_NULL_POINTER;
  prefs_[name] = value;
  return VO_OK;
}

voresult voPrefService::SetCharPref(const char* name, const char* value) {
  if (!name || !value) return VO_ERROR_NULL_POINTER;
  // The explicit std::string selects the string alternative; a bare pointer can also convert to
  // bool.
  prefs_[name] = std::string(value);
  return VO_OK;
}

voresult voPrefService::ClearPref(const char* name) {
  if (!name) return VO_ERROR_NULL_POINTER;
  // Erasing a name that is not set does nothing and still succeeds.
  prefs_.erase(name);
  return VO_OK;
}

voresult voPrefService::HasPref(const char* name, bool* result) {
  if (!name || !result) return VO_ERROR_NULL_POINTER;
  *result = prefs_.count(name) != 0;
  return VO_OK;
}

namespace {

// Reads preference statements: name(key, value); with comments in the
// //, /* */ and # forms.
class PrefParser {
 public:
  // Keeps a reference to the text, which must outlive the parser.
  PrefParser(const std::string& text) : s_(text) {}

  // Returns false at the end of the text. Otherwise fills the statement's
  // parts; *ok is false for a malformed one (skipped up to the next ";" or
  // line end), with *line set to where it began.
  bool Next(std::string* key, std::variant<bool, int32_t, std::string>* value, bool* ok,
            int* line) {
    // Leading space and comments go first, so that trailing ones count as the end of the text and
    // the line number is that of the statement itself.
    SkipSpace();
    if (pos_ >= s_.size()) return false;
    *line = line_;
    *ok = Statement(key, value);
    if (!*ok) Recover();
    return true;
  }

 private:
  void SkipSpace() {
    while (pos_ < s_.size()) {
      char c = s_[pos_];
      if (c == '\n') {
        ++line_;
        ++pos_;
      } else if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '#' || s_.compare(pos_, 2, "//") == 0) {
        while (pos_ < s_.size() && s_[pos_] != '\n') ++pos_;
      } else if (s_.compare(pos_, 2, "/*") == 0) {
        size_t end = s_.find("*/", pos_ + 2);
        size_t stop = end == std::string::npos ? s_.size() : end + 2;
        for (size_t i = pos_; i < stop; ++i)
          if (s_[i] == '\n') ++line_;
        pos_ = stop;
      } else {
        break;
      }
    }
  }

  bool Expect(char c) {
    SkipSpace();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }

  bool Identifier(std::string* out) {
    SkipSpace();
    size_t start = pos_;
    while (pos_ < s_.size() &&
           (std::isalnum(static_cast<unsigned char>(s_[pos_])) || s_[pos_] == '_'))
      ++pos_;
    *out = s_.substr(start, pos_ - start);
    return !out->empty();
  }

  bool String(std::string* out) {
    SkipSpace();
    if (pos_ >= s_.size() || (s_[pos_] != '"' && s_[pos_] != '\'')) return false;
    char quote = s_[pos_++];
    out->clear();
    while (pos_ < s_.size() && s_[pos_] != quote) {
      char c = s_[pos_++];
      // A raw line break is not allowed in a string; it has to be written as \n, as Quote does.
      if (c == '\n') return false;
      if (c != '\\') {
        *out += c;
        continue;
      }
      if (pos_ >= s_.size()) return false;
      char e = s_[pos_++];
      switch (e) {
        case 'n':
          *out += '\n';
          break;
        case 't':
          *out += '\t';
          break;
        case 'r':
          *out += '\r';
          break;
        case 'x':
        // The digits name a UTF-16 unit that is stored as UTF-8, not a raw byte: \x41 adds "A",
        // while \xe9 adds the two bytes C3 A9.
        case 'u': {
          int digits = e == 'x' ? 2 : 4;
          if (pos_ + digits > s_.size()) return false;
          char* end = nullptr;
          std::string hex = s_.substr(pos_, digits);
          long v = std::strtol(hex.c_str(), &end, 16);
          if (*end) return false;
          pos_ += digits;
          *out += VO_ConvertUTF16toUTF8(std::u16string(1, static_cast<char16_t>(v)));
          break;
        }
        default:
          *out += e;
      }
    }
    // Reaching the end of the text here means that the closing quote is missing.
    if (pos_ >= s_.size()) return false;
    ++pos_;
    return true;
  }

  bool Value(std::variant<bool, int32_t, std::string>* value) {
    SkipSpace();
    if (pos_ >= s_.size()) return false;
    char c = s_[pos_];
    if (c == '"' || c == '\'') {
      std::string str;
      if (!String(&str)) return false;
      *value = str;
      return true;
    }
    if (c == '-' || c == '+' || std::isdigit(static_cast<unsigned char>(c))) {
      // Takes the sign or first digit, then digits only. For "1.5" this yields 1, and the
      // statement then fails because "." stands where ")" is expected.
      size_t start = pos_++;
      while (pos_ < s_.size() && std::isdigit(static_cast<unsigned char>(s_[pos_]))) ++pos_;
      std::string num = s_.substr(start, pos_ - start);
      char* end = nullptr;
      long long v = std::strtoll(num.c_str(), &end, 10);
      // A lone "-" fails because strtoll converts nothing and end stays on the sign. 2147483648
      // fails the range check, as do longer numbers, which strtoll clamps to its own limits.
      if (*end || v < INT32_MIN || v > INT32_MAX) return false;
      *value = static_cast<int32_t>(v);
      return true;
    }
    std::string word;
    if (!Identifier(&word)) return false;
    if (word == "true")
      *value = true;
    else if (word == "false")
      *value = false;
    else
      return false;
    return true;
  }

  bool Statement(std::string* key, std::variant<bool, int32_t, std::string>* value) {
    std::string fn;
    if (!Identifier(&fn)) return false;
    // All four names are stored in the same way; which one was used is not kept.
    if (fn != "pref" && fn != "user_pref" && fn != "lock_pref" && fn != "sticky_pref") return false;
    // The && chain reads the tokens in order and stops at the first mismatch, so the key may be
    // filled even though the statement fails.
    return Expect('(') && String(key) && Expect(',') && Value(value) && Expect(')') && Expect(';');
  }

  // Skips past a ";" but stops in front of a line break, leaving it for SkipSpace to count.
  void Recover() {
    while (pos_ < s_.size() && s_[pos_] != ';' && s_[pos_] != '\n') ++pos_;
    if (pos_ < s_.size() && s_[pos_] == ';') ++pos_;
  }

  const std::string& s_;
  size_t pos_ = 0;
  int line_ = 1;
};

// Adds the surrounding quotes and escapes inner quotes, backslashes and line breaks, so a"b
// becomes "a\"b".
std::string Quote(const std::string& s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '"' || c == '\\') out += '\\';
    if (c == '\n') {
      out += "\\n";
      continue;
    }
    out += c;
  }
  return out + "\"";
}

}  // namespace

int voPrefService::ParseText(const std::string& text, const std::string& source) {
  PrefParser parser(text);
  std::string key;
  Value value;
  bool ok;
  int line;
  int bad = 0;
  while (parser.Next(&key, &value, &ok, &line)) {
    if (ok) {
      // A later statement for the same key wins, also over a value set earlier through the
      // setters.
      prefs_[key] = value;
    } else {
      ++bad;
      std::fprintf(stderr, "voPrefService: %s:%d: malformed preference statement skipped\n",
                   source.c_str(), line);
    }
  }
  return bad;
}

voresult voPrefService::ReadPrefFile(const char* path) {
  if (!path) return VO_ERROR_NULL_POINTER;
  std::ifstream in(path, std::ios::binary);
  if (!in) return VO_ERROR_FILE_NOT_FOUND;
  std::stringstream buf;
  buf << in.rdbuf();
  // Good statements stay applied even when a malformed one makes the call return a failure. An
  // empty file counts as success.
  return ParseText(buf.str(), path) == 0 ? VO_OK : VO_ERROR_FAILURE;
}

voresult voPrefService::WritePrefFile(const char* path) {
  if (!path) return VO_ERROR_NULL_POINTER;
  // Existing contents are dropped as soon as the file opens.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return VO_ERROR_FAILURE;
  // The map is sorted by name, so the same preferences give the same file. An integer 5 named a.b
  // is written as user_pref("a.b", 5);
  for (const auto& [name, value] : prefs_) {
    out << "user_pref(" << Quote(name) << ", ";
    if (std::holds_alternative<bool>(value))
      out << (std::get<bool>(value) ? "true" : "false");
    else if (std::holds_alternative<int32_t>(value))
      out << std::get<int32_t>(value);
    else
      out << Quote(std::get<std::string>(value));
    out << ");\n";
  }
  return out ? VO_OK : VO_ERROR_FAILURE;
}
