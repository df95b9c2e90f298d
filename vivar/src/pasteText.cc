/*
 * Filters pasted text in one pass, dropping whole paste markers first and then single control
 * characters, so no marker leaves its printable tail behind.
 */
#include "pasteText.h"

namespace {

const UNICHAR kEsc = 0x1B;

bool is_marker(const UNICHAR* chars, int count) {
  static const char kTail[] = "[20";
  if (count < 6 || chars[0] != kEsc) return false;
  for (int i = 0; i < 3; ++i)
    if (chars[1 + i] != static_cast<UNICHAR>(kTail[i])) return false;
  return (chars[4] == '0' || chars[4] == '1') && chars[5] == '~';
}

bool is_text(UNICHAR c) {
  if (c == 0x09 || c == 0x0A || c == 0x0D) return true;
  return c >= 0x20 && !(c >= 0x7F && c <= 0x9F);
}

}  // namespace

int vivarCleanPaste(const UNICHAR* chars, int count, UNICHAR* out) {
  int kept = 0;
  for (int i = 0; i < count; ++i) {
    if (is_marker(chars + i, count - i)) {
      // Five here and one from the loop skip the six units of the marker.
      i += 5;
      continue;
    }
    // kept never passes i, so out needs at most count units.
    if (is_text(chars[i])) out[kept++] = chars[i];
  }
  return kept;
}
