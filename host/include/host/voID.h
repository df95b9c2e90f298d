// 128-bit identifiers of interfaces and classes.
#ifndef HOST_VOID_H
#define HOST_VOID_H

#include <cstdint>
#include <string>

struct voID {
  uint32_t m0;
  uint16_t m1;
  uint16_t m2;
  uint8_t m3[8];

  bool Equals(const voID& other) const;
  // Parses "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}" (braces optional, any
  // hexadecimal case). Returns false and leaves the ID unchanged on bad text.
  bool Parse(const char* text);
  // Lower-case text with braces.
  std::string ToString() const;
};

typedef voID voIID;
typedef voID voCID;

inline bool operator==(const voID& a, const voID& b) {
  return a.Equals(b);
}
inline bool operator!=(const voID& a, const voID& b) {
  return !a.Equals(b);
}
// Orders IDs, for use as map keys.
bool operator<(const voID& a, const voID& b);

// Builds an ID from constant text; aborts on malformed text, since IDs in the
// source are constants and a typo must not pass silently.
voID VO_ParseID(const char* text);

// Declares the interface ID of an interface class:
//   class voIFoo : public voISupports { public:
//   VO_DECLARE_IID("{5e0c7a0d-3b1d-4c2e-9f4a-6d8b2c0e100d}") ... };
#define VO_DECLARE_IID(text)                    \
  static const voIID& GetIID() {                \
    static const voIID kIID = VO_ParseID(text); \
    return kIID;                                \
  }

#endif
