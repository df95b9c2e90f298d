// Look-and-feel metrics and the application shell service.
#ifndef HOST_SRC_SERVICES_VOLOOKANDFEEL_H
#define HOST_SRC_SERVICES_VOLOOKANDFEEL_H

#include "host/voIAppShellService.h"
#include "host/voILookAndFeel.h"
#include "host/voSupportsImpl.h"

// Declares two independent services: a table of integer metrics indexed by the metric enum, and a
// quit switch with an optional handler.
class voLookAndFeel final : public voSupportsImpl<voLookAndFeel, voILookAndFeel> {
 public:
  static const voCID& CID();
  voLookAndFeel();
  voresult GetMetric(int32_t metric, int32_t* result) override;
  voresult SetMetric(int32_t metric, int32_t value) override;

 private:
  // Filled completely by the constructor, so GetMetric needs only a range check.
  int32_t metrics_[eMetric_Count];
};

class voAppShellService final : public voSupportsImpl<voAppShellService, voIAppShellService> {
 public:
  static const voCID& CID();
  voresult Quit() override;
  voresult GetQuitRequested(bool* result) override;
  voresult SetQuitHandler(std::function<void()> handler) override;

 private:
  // Quit sets this and nothing resets it, so a request cannot be withdrawn.
  bool quitRequested_ = false;
  std::function<void()> handler_;
};

#endif
