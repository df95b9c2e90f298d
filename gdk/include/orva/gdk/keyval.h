// Key values: names and case of GDK's key symbols.
#ifndef ORVA_GDK_KEYVAL_H
#define ORVA_GDK_KEYVAL_H

#include <string>

namespace Orva {
namespace Gdk {

// The key's name; empty for a value that GDK does not know.
std::string keyval_name(unsigned int keyval);
unsigned int keyval_from_name(const std::string& name);
unsigned int keyval_from_name(const char* name);
void keyval_convert_case(unsigned int symbol, unsigned int* lower, unsigned int* upper);
unsigned int keyval_to_upper(unsigned int keyval);
unsigned int keyval_to_lower(unsigned int keyval);
bool keyval_is_upper(unsigned int keyval);
bool keyval_is_lower(unsigned int keyval);

}  // namespace Gdk
}  // namespace Orva

#endif
