/*
 * Animates two progress bars from two independent main-loop timeouts. The constructor packs the
 * bars and connects pulse_step() every 500 ms and fraction_step() every 300 ms; both return true
 * to stay connected. The connections are kept as members so that the destructor can end them.
 */
#include "progress-bar-test.h"

#include <orva/base/main.h>
#include <orva/base/method-slot.h>
#include <orva/base/text.h>

using namespace Orva;

namespace widget_test {

ProgressBarTest::ProgressBarTest()
    : fraction_bar_(new Gtk::ProgressBar), pulse_bar_(new Gtk::ProgressBar) {
  box()->pack_start(fraction_bar_.get(), false, false, 5);
  box()->pack_start(pulse_bar_.get(), false, false, 5);
  pulse_timeout_ = Main::get()->connect_timeout(
      500, new MethodSlot0<ProgressBarTest, bool>(this, &ProgressBarTest::pulse_step),
      Main::DEFAULT);
  fraction_timeout_ = Main::get()->connect_timeout(
      300, new MethodSlot0<ProgressBarTest, bool>(this, &ProgressBarTest::fraction_step),
      Main::DEFAULT);
  box()->show_all();
}

ProgressBarTest::~ProgressBarTest() {
  // Before the bars go, so that no step runs on a dead window.
  pulse_timeout_.disconnect();
  fraction_timeout_.disconnect();
}

bool ProgressBarTest::pulse_step() {
  pulse_bar_->pulse();
  return true;
}

// The test comes before the addition so that the fraction does not run past 1: 0.5 becomes 0.6,
// while a value above 0.9 goes back to 0. The text is read back from the bar after the change.
bool ProgressBarTest::fraction_step() {
  if (fraction_bar_->fraction() > 0.9f)
    fraction_bar_->set_fraction(0.0f);
  else
    fraction_bar_->set_fraction(fraction_bar_->fraction() + 0.1f);
  fraction_bar_->set_text(Text::to_string(fraction_bar_->fraction()));
  return true;
}

}  // namespace widget_test
