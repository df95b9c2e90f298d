/*
 * Classifies and case-maps single code points by handing them straight to GLib's Unicode tables.
 * The functions share no state, need no set-up and do not depend on the locale.
 */
#include "orva/base/utf-string.h"

#include <glib.h>

namespace Orva {
namespace Text {

// The result is the numeric value of a GUnicodeType.
int type(int c) {
  return g_unichar_type(c);
}
bool is_alnum(int c) {
  return g_unichar_isalnum(c);
}
bool is_alpha(int c) {
  return g_unichar_isalpha(c);
}
bool is_cntrl(int c) {
  return g_unichar_iscntrl(c);
}
bool is_digit(int c) {
  return g_unichar_isdigit(c);
}
bool is_graph(int c) {
  return g_unichar_isgraph(c);
}
bool is_lower(int c) {
  return g_unichar_islower(c);
}
bool is_print(int c) {
  return g_unichar_isprint(c);
}
bool is_punct(int c) {
  return g_unichar_ispunct(c);
}
bool is_space(int c) {
  return g_unichar_isspace(c);
}
bool is_upper(int c) {
  return g_unichar_isupper(c);
}
bool is_xdigit(int c) {
  return g_unichar_isxdigit(c);
}
bool is_title(int c) {
  return g_unichar_istitle(c);
}
bool is_defined(int c) {
  return g_unichar_isdefined(c);
}
bool is_wide(int c) {
  return g_unichar_iswide(c);
}
int to_upper(int c) {
  return g_unichar_toupper(c);
}
int to_lower(int c) {
  return g_unichar_tolower(c);
}
// Title case differs from upper case for some digraphs: U+01C6 gives U+01C5 here but U+01C4 in
// to_upper().
int to_title(int c) {
  return g_unichar_totitle(c);
}

}  // namespace Text
}  // namespace Orva
