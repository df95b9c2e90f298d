/*
 * Serves a table of theme metrics and the application's quit request. The metrics start from
 * built-in defaults and can be overwritten one by one while running. Quit records the request,
 * runs the optional handler and then stops the main loop.
 */
#include "voLookAndFeel.h"

#include "host/voMainLoop.h"

const voCID& voLookAndFeel::CID() {
  static const voCID kCID = VO_ParseID("{5e0c7b01-3b1d-4c2e-9f4a-6d8b2c0e2005}");
  return kCID;
}

voLookAndFeel::voLookAndFeel() {
  // Values of a plain desktop theme, in pixels (the blink time in ms).
  static const int32_t kDefaults[eMetric_Count] = {20, 4,  4,  2, 2, 22, 1, 1,   1, 1, 4,
                                                   0,  13, 13, 0, 2, 0,  1, 500, 1, 1};
  // The defaults are matched to metrics by position, so the table must follow the order of the
  // metric enum; a metric added without a value here would start at 0.
  for (int i = 0; i < eMetric_Count; ++i) metrics_[i] = kDefaults[i];
}

voresult voLookAndFeel::GetMetric(int32_t metric, int32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  if (metric < 0 || metric >= eMetric_Count) return VO_ERROR_INVALID_ARG;
  *result = metrics_[metric];
  return VO_OK;
}

voresult voLookAndFeel::SetMetric(int32_t metric, int32_t value) {
  if (metric < 0 || metric >= eMetric_Count) return VO_ERROR_INVALID_ARG;
  metrics_[metric] = value;
  return VO_OK;
}

const voCID& voAppShellService::CID() {
  static const voCID kCID = VO_ParseID("{5e0c7b01-3b1d-4c2e-9f4a-6d8b2c0e2006}");
  return kCID;
}

voresult voAppShellService::Quit() {
  // Set before the handler runs, so a handler that asks GetQuitRequested gets true.
  quitRequested_ = true;
  if (handler_) handler_();
  VO_QuitMainLoop();
  return VO_OK;
}

voresult voAppShellService::GetQuitRequested(bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = quitRequested_;
  return VO_OK;
}

voresult voAppShellService::SetQuitHandler(std::function<void()> handler) {
  // Replaces the earlier handler; an empty function means Quit calls none.
  handler_ = std::move(handler);
  return VO_OK;
}
