/*
 * Turns a key press into the one action the terminal takes for it, without keeping any state.
 * kexMapKey splits presses by charCode: zero goes to the key-code table in NonCharacterKey,
 * anything else is sent as a character once the control key has been applied. Small builders fill
 * in the kexKeyAction, whose defaults mean that the key is not handled.
 */
#include "kexKeyMap.h"

namespace {

const char* const kFunctionKeys[] = {"F1Key", "F2Key", "F3Key", "F4Key", "F5Key",
                                     "F6Key", "F7Key", "F8Key", "F9Key"};

// The ZureVizu turns this into the NUL that no text can carry.
constexpr char16_t kNulStandIn = 0xE000;

kexKeyAction Char(char16_t c) {
  kexKeyAction a;
  a.handled = true;
  a.character = c;
  return a;
}

kexKeyAction Cursor(char16_t final) {
  kexKeyAction a = Char(final);
  a.escPrefix = true;
  return a;
}

kexKeyAction Script(const char* name) {
  kexKeyAction a;
  a.handled = true;
  a.script = name;
  return a;
}

// The modifier keys 16 to 18 count as handled with character 0, so nothing is sent and the host
// does not keep them.
kexKeyAction NonCharacterKey(uint32_t keyCode, bool shift, bool control) {
  switch (keyCode) {
    case 8: return Char(0x08);
    case 9: return Char(0x09);
    case 13: return Char(0x0D);
    case 16:
    case 17:
    case 18: return Char(0);
    case 27: return Char(0x1B);
    case 33: return Script("ScrollPageUpKey");
    case 34: return Script("ScrollPageDownKey");
    case 35: return Script("ScrollEndKey");
    case 36: return Script("ScrollHomeKey");
    case 37: return Cursor(u'D');
    case 38: return Cursor(u'A');
    case 39: return Cursor(u'C');
    case 40: return Cursor(u'B');
    case 46: return Char(0x7F);
    default: break;
  }
  // Key code 120 gives index 8, the last of the nine names.
  if (keyCode >= 112 && keyCode <= 120) return Script(kFunctionKeys[keyCode - 112]);
  if ((keyCode == 32 && control) || (keyCode == 50 && control && shift)) return Char(kNulStandIn);
  return kexKeyAction();
}

}  // namespace

kexKeyAction kexMapKey(uint32_t keyCode, uint32_t charCode, bool shift, bool control, bool alt) {
  if (charCode == 0) return NonCharacterKey(keyCode, shift, control);
  uint32_t c = charCode;
  // Hosts that give control-space its character still mean the NUL key.
  if (c == 32 && control) return Char(kNulStandIn);
  // Control folds both letter cases onto one code: c (99 - 96) and C (67 - 64) give 3.
  if (control && !alt && c >= 64 && c <= 127) c = c < 96 ? c - 64 : c - 96;
  // Characters beyond UCS-2's last one are not sent.
  return Char(c <= 0xFFFD ? static_cast<char16_t>(c) : 0);
}
