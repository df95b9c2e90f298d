// The numbers that stand in for layout: everything the presentation reports
// comes from these settings (and, for the content size, from a simple text
// flow of the document), so sizes are deterministic.
#ifndef HOST_VOPRESMETRICS_H
#define HOST_VOPRESMETRICS_H

#include <cstdint>
#include <string>

// Host units ("app units") are what the presentation reports sizes in;
// unitsToPixels converts them to pixels.
typedef int32_t voscoord;

struct voRect {
  voscoord x = 0, y = 0, width = 0, height = 0;
};

struct voPresMetrics {
  float unitsToPixels = 1.0f / 15.0f;
  voscoord visibleWidth = 800 * 15;  // the window's visible area
  voscoord visibleHeight = 600 * 15;
  std::string fixedFontName = "monospace";
  voscoord fixedFontSize = 13 * 15;
  voscoord fixedFontHeight = 16 * 15;    // one line of fixed-width text
  voscoord fixedFontCharWidth = 8 * 15;  // one character of it
  voscoord scrollbarWidth = 16 * 15;     // of the vertical bar
  voscoord scrollbarHeight = 16 * 15;    // of the horizontal bar
  // When not negative, the document's content size instead of the estimate.
  voscoord contentWidthOverride = -1;
  voscoord contentHeightOverride = -1;
};

// The settings new top-level presentation contexts start with. Frames take
// their visible area from their element's width and height attributes.
voPresMetrics VO_GetDefaultPresMetrics();
void VO_SetDefaultPresMetrics(const voPresMetrics& metrics);

#endif
