// Host strings: voString holds UCS-2 text, voCString 8-bit text (UTF-8 where
// an encoding matters). Both are value types; text handed across interfaces
// as raw buffers comes from the host allocator (VO_CopyToHostUCS2, VO_CopyToHost).
#ifndef HOST_VOSTRING_H
#define HOST_VOSTRING_H

#include <string>

#include "host/votypes.h"

class voCString;

class voString : public std::u16string {
 public:
  using std::u16string::basic_string;
  voString() = default;
  voString(const std::u16string& s) : std::u16string(s) {}
  voString(std::u16string&& s) : std::u16string(std::move(s)) {}
  // A null text gives an empty string.
  static voString FromRaw(const PRUnichar* text);
  static voString FromRaw(const PRUnichar* text, size_t length);
  static voString FromASCII(const char* text);
  static voString FromUTF8(const std::string& text);

  const PRUnichar* get() const { return c_str(); }
  uint32_t Length() const { return static_cast<uint32_t>(size()); }
  bool IsEmpty() const { return empty(); }
  void Truncate() { clear(); }
  bool EqualsASCII(const char* text) const;
  bool LowerCaseEqualsASCII(const char* text) const;
  void AppendASCII(const char* text);
  void AppendInt(long value);
  voString ToLowerCaseASCII() const;
  // UTF-8 form; lone surrogates become U+FFFD.
  std::string ToUTF8() const;
};

// The UCS-2 strings of stack-allocated buffers in the original platform's
// vocabulary; here the same value type.
typedef voString voAutoString;

class voCString : public std::string {
 public:
  using std::string::basic_string;
  voCString() = default;
  voCString(const std::string& s) : std::string(s) {}
  voCString(std::string&& s) : std::string(std::move(s)) {}
  static voCString FromRaw(const char* text) { return voCString(text ? text : ""); }

  const char* get() const { return c_str(); }
  uint32_t Length() const { return static_cast<uint32_t>(size()); }
  bool IsEmpty() const { return empty(); }
  void Truncate() { clear(); }
};

// Conversions between the two.
voCString VO_ConvertUTF16toUTF8(const std::u16string& text);
voString VO_ConvertUTF8toUTF16(const std::string& text);
// Keeps the low byte of each unit (for text known to be ASCII).
voCString VO_LossyConvertUTF16toASCII(const std::u16string& text);

// Copies into memory from the host allocator; the receiver frees with PR_Free.
// Null when memory is exhausted.
PRUnichar* VO_CopyToHostUCS2(const std::u16string& text);
char* VO_CopyToHost(const std::string& text);
char* VO_CopyToHostUTF8(const std::u16string& text);

// Length of a null-terminated UCS-2 text; 0 for null.
size_t VO_StrLen(const PRUnichar* text);
// Appends the code point `cp` to `out` as UTF-8.
void VO_AppendUTF8(std::string& out, uint32_t cp);

#endif
