// The presentation context of a shown document: fonts, the visible area and
// the unit scale.
#ifndef HOST_VOIPRESCONTEXT_H
#define HOST_VOIPRESCONTEXT_H

#include "host/voInterface.h"
#include "host/voPresMetrics.h"
#include "host/voString.h"

class voIPresShell;

struct voFont {
  enum : uint8_t { STYLE_NORMAL = 0, STYLE_ITALIC = 1, STYLE_OBLIQUE = 2 };
  enum : uint8_t { VARIANT_NORMAL = 0, VARIANT_SMALL_CAPS = 1 };
  enum : uint8_t { DECORATION_NONE = 0, DECORATION_UNDERLINE = 1 };
  std::string name;
  uint8_t style = STYLE_NORMAL;
  uint8_t variant = VARIANT_NORMAL;
  uint16_t weight = 400;
  uint8_t decorations = DECORATION_NONE;
  voscoord size = 0;
};

class voIFontMetrics : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a34-3b1d-4c2e-9f4a-6d8b2c0e1034}")
  virtual voresult GetHeight(voscoord* result) = 0;
  virtual voresult GetAveCharWidth(voscoord* result) = 0;
};

class voIPresContext : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a35-3b1d-4c2e-9f4a-6d8b2c0e1035}")
  virtual voresult GetShell(voIPresShell** result) = 0;
  // Fills `font` with the default fixed-width font (name and size).
  virtual voresult GetDefaultFixedFont(voFont& font) = 0;
  virtual voresult GetMetricsFor(const voFont& font, voIFontMetrics** result) = 0;
  virtual voresult GetVisibleArea(voRect& result) = 0;
  // Pixels per host unit.
  virtual voresult GetUnitsToPixels(float* result) = 0;
  virtual voresult GetPixelsToUnits(float* result) = 0;
  // The settings behind the numbers above.
  virtual voresult GetMetrics(voPresMetrics& result) = 0;
  virtual voresult SetMetrics(const voPresMetrics& metrics) = 0;
};

#endif
