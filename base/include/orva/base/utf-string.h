// Unicode character classes and the library's string type.
#ifndef ORVA_BASE_UTF_STRING_H
#define ORVA_BASE_UTF_STRING_H

#include <string>

namespace Orva {

// Text is UTF-8 throughout; the standard string carries it unchanged.
using ustring = std::string;

namespace Text {

// Each takes a Unicode code point and answers as GLib's g_unichar_* does.
int type(int c);  // the GUnicodeType code
bool is_alnum(int c);
bool is_alpha(int c);
bool is_cntrl(int c);
bool is_digit(int c);
bool is_graph(int c);
bool is_lower(int c);
bool is_print(int c);
bool is_punct(int c);
bool is_space(int c);
bool is_upper(int c);
bool is_xdigit(int c);
bool is_title(int c);
bool is_defined(int c);
bool is_wide(int c);
int to_upper(int c);
int to_lower(int c);
int to_title(int c);

}  // namespace Text
}  // namespace Orva

#endif  // ORVA_BASE_UTF_STRING_H
