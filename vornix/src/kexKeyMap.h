// What a key press means to the terminal: a character for the shell (with
// or without the escape prefix of a cursor key), a call of one of the
// page's key functions, or nothing the terminal handles.
#ifndef VORNIX_KEXKEYMAP_H
#define VORNIX_KEXKEYMAP_H

#include <cstdint>

struct kexKeyAction {
  // False: the host keeps the key (a key code outside the table).
  bool handled = false;
  // The page function to call, as "ScrollPageUpKey" or "F1Key"; null for none.
  const char* script = nullptr;
  // Sent before the character: ESC and "[".
  bool escPrefix = false;
  // 0 sends nothing; U+E000 stands for NUL.
  char16_t character = 0;
};

// The key press with DOM `keyCode` and `charCode` (0 for keys without a
// character) and the control key's state.
kexKeyAction kexMapKey(uint32_t keyCode, uint32_t charCode, bool shift, bool control, bool alt);

#endif
