/*
 * Converts between key values, their names and their upper and lower case forms through GDK.
 */
#include <gdk/gdk.h>
#include <orva/gdk/keyval.h>

namespace Orva {
namespace Gdk {

// A key value without a name gives an empty string.
std::string keyval_name(unsigned int keyval) {
  const char* name = gdk_keyval_name(keyval);
  return name ? name : "";
}

unsigned int keyval_from_name(const std::string& name) {
  return keyval_from_name(name.c_str());
}

unsigned int keyval_from_name(const char* name) {
  return gdk_keyval_from_name(name);
}

void keyval_convert_case(unsigned int symbol, unsigned int* lower, unsigned int* upper) {
  gdk_keyval_convert_case(symbol, lower, upper);
}

unsigned int keyval_to_upper(unsigned int keyval) {
  return gdk_keyval_to_upper(keyval);
}

unsigned int keyval_to_lower(unsigned int keyval) {
  return gdk_keyval_to_lower(keyval);
}

// Also true for keys without case, such as digits, for which keyval_is_lower is true as well.
bool keyval_is_upper(unsigned int keyval) {
  return gdk_keyval_is_upper(keyval);
}

bool keyval_is_lower(unsigned int keyval) {
  return gdk_keyval_is_lower(keyval);
}

}  // namespace Gdk
}  // namespace Orva
