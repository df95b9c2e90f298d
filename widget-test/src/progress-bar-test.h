// A progress bar that climbs by a tenth on a timeout and one that pulses on
// another.
#ifndef WIDGET_TEST_PROGRESS_BAR_TEST_H
#define WIDGET_TEST_PROGRESS_BAR_TEST_H

#include <orva/base/connection.h>
#include <orva/base/ptr.h>
#include <orva/gtk/progress-bar.h>

#include "test-window.h"

namespace widget_test {

class ProgressBarTest : public TestWindow {
 public:
  ProgressBarTest();
  ~ProgressBarTest() override;

 private:
  bool pulse_step();
  bool fraction_step();

  Orva::Ptr<Orva::Gtk::ProgressBar> fraction_bar_, pulse_bar_;
  Orva::Connection pulse_timeout_, fraction_timeout_;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_PROGRESS_BAR_TEST_H
