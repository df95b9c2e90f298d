// A status bar whose messages the user pushes from an entry and pops.
#ifndef WIDGET_TEST_STATUSBAR_TEST_H
#define WIDGET_TEST_STATUSBAR_TEST_H

#include <orva/base/ptr.h>
#include <orva/gtk/button.h>
#include <orva/gtk/entry.h>
#include <orva/gtk/statusbar.h>

#include "test-window.h"

namespace widget_test {

class StatusbarTest : public TestWindow {
 public:
  StatusbarTest();
  ~StatusbarTest() override;

 private:
  void push();
  void pop();

  Orva::Ptr<Orva::Gtk::Statusbar> statusbar_;
  Orva::Ptr<Orva::Gtk::Entry> entry_;
  Orva::Ptr<Orva::Gtk::Button> push_button_, pop_button_;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_STATUSBAR_TEST_H
