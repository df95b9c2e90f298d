// The key table: what each key press sends or which page function it runs.
#include <gtest/gtest.h>

#include <string>

#include "kexKeyMap.h"

namespace {

// One key press and the action expected for it; what labels the row in failure messages.
struct KeyCase {
  const char* what;
  uint32_t keyCode, charCode;
  bool shift, control, alt;
  bool handled;
  // Null when the key runs no page function.
  const char* script;
  bool escPrefix;
  // 0 means that no character is sent. A NUL is expected as 0xE000 instead, which
  // kexZureVizu::Write turns back into 0 in its buffer.
  char16_t character;
};

// Several rows guard a boundary. Control with a letter gives its place in the alphabet in either
// case, so 'c' and 'C' both give 3, but adding alt leaves the 'c' as it is. 0x1F600 does not fit
// in 16 bits and must send nothing rather than its cut-off low half, 0xF600. The rows with handled
// false leave the key to the host.
const KeyCase kCases[] = {
    {"backspace", 8, 0, false, false, false, true, nullptr, false, 0x08},
    {"tab", 9, 0, false, false, false, true, nullptr, false, 0x09},
    {"return", 13, 0, false, false, false, true, nullptr, false, 0x0D},
    {"shift alone", 16, 0, true, false, false, true, nullptr, false, 0},
    {"control alone", 17, 0, false, true, false, true, nullptr, false, 0},
    {"alt alone", 18, 0, false, false, true, true, nullptr, false, 0},
    {"escape", 27, 0, false, false, false, true, nullptr, false, 0x1B},
    {"page up", 33, 0, false, false, false, true, "ScrollPageUpKey", false, 0},
    {"page down", 34, 0, false, false, false, true, "ScrollPageDownKey", false, 0},
    {"end", 35, 0, false, false, false, true, "ScrollEndKey", false, 0},
    {"home", 36, 0, false, false, false, true, "ScrollHomeKey", false, 0},
    {"left", 37, 0, false, false, false, true, nullptr, true, u'D'},
    {"up", 38, 0, false, false, false, true, nullptr, true, u'A'},
    {"right", 39, 0, false, false, false, true, nullptr, true, u'C'},
    {"down", 40, 0, false, false, false, true, nullptr, true, u'B'},
    {"delete", 46, 0, false, false, false, true, nullptr, false, 0x7F},
    {"F1", 112, 0, false, false, false, true, "F1Key", false, 0},
    {"F9", 120, 0, false, false, false, true, "F9Key", false, 0},
    {"F10 is the host's", 121, 0, false, false, false, false, nullptr, false, 0},
    {"control-space", 32, 0, false, true, false, true, nullptr, false, 0xE000},
    {"control-space with its character", 32, 32, false, true, false, true, nullptr, false, 0xE000},
    {"control-shift-2", 50, 0, true, true, false, true, nullptr, false, 0xE000},
    {"2 alone is the host's", 50, 0, false, false, false, false, nullptr, false, 0},
    {"letter", 0, 'x', false, false, false, true, nullptr, false, u'x'},
    {"control-c", 67, 'c', false, true, false, true, nullptr, false, 0x03},
    {"control-C", 67, 'C', true, true, false, true, nullptr, false, 0x03},
    {"control-a", 65, 'a', false, true, false, true, nullptr, false, 0x01},
    {"control-@ sends nothing", 50, '@', true, true, false, true, nullptr, false, 0},
    {"control-alt-c stays c", 67, 'c', false, true, true, true, nullptr, false, u'c'},
    {"control-digit stays", 49, '1', false, true, false, true, nullptr, false, u'1'},
    {"beyond UCS-2 sends nothing", 0, 0x1F600, false, false, false, true, nullptr, false, 0},
};

TEST(KeyMapTest, EveryKeyOfTheTable) {
  // EXPECT rather than ASSERT lets the remaining rows run after one fails.
  for (const KeyCase& c : kCases) {
    kexKeyAction a = kexMapKey(c.keyCode, c.charCode, c.shift, c.control, c.alt);
    EXPECT_EQ(a.handled, c.handled) << c.what;
    // Building a std::string from null is undefined, so null becomes "" on both sides; strings are
    // compared because equal names may sit at different addresses. A null script and an empty one
    // therefore count as equal.
    EXPECT_EQ(std::string(a.script ? a.script : ""), std::string(c.script ? c.script : ""))
        << c.what;
    EXPECT_EQ(a.escPrefix, c.escPrefix) << c.what;
    // The casts compare and print the characters as plain numbers, which keeps control codes
    // readable in a failure.
    EXPECT_EQ(static_cast<unsigned>(a.character), static_cast<unsigned>(c.character)) << c.what;
  }
}

}  // namespace
