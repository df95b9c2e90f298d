// Five scales on one adjustment that an entry sets, and one on a range of
// its own.
#ifndef WIDGET_TEST_SCALE_TEST_H
#define WIDGET_TEST_SCALE_TEST_H

#include <orva/base/ptr.h>
#include <orva/gtk/adjustment.h>
#include <orva/gtk/entry.h>

#include "test-window.h"

namespace widget_test {

class ScaleTest : public TestWindow {
 public:
  ScaleTest();
  ~ScaleTest() override;

 private:
  void take_value(Orva::Gtk::Adjustment* adjustment);

  Orva::Ptr<Orva::Gtk::Entry> entry_;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_SCALE_TEST_H
