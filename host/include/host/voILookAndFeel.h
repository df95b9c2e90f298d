// Platform look-and-feel metrics, settable for tests and embedders.
#ifndef HOST_VOILOOKANDFEEL_H
#define HOST_VOILOOKANDFEEL_H

#include "host/voInterface.h"

#define VO_LOOKANDFEEL_CONTRACTID "@orva-host.org/widget/lookandfeel;1"

class voILookAndFeel : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a31-3b1d-4c2e-9f4a-6d8b2c0e1031}")
  // Metric numbers. The host defines a few; the others up to eMetric_Count
  // are free for embedders and start at 0.
  enum Metric : int32_t {
    eMetric_ScrollbarWidth = 0,
    eMetric_ScrollbarHeight = 1,
    eMetric_FocusRingWidth = 2,
    eMetric_CaretBlinkTime = 18,  // milliseconds
    eMetric_CaretWidth = 19,      // pixels
    eMetric_Count = 64
  };
  // Unknown metrics give VO_ERROR_INVALID_ARG.
  virtual voresult GetMetric(int32_t metric, int32_t* result) = 0;
  virtual voresult SetMetric(int32_t metric, int32_t value) = 0;
};

#endif
