// Three check buttons whose labels say whether they are active.
#ifndef WIDGET_TEST_CHECK_BUTTON_TEST_H
#define WIDGET_TEST_CHECK_BUTTON_TEST_H

#include <orva/base/ptr.h>
#include <orva/gtk/check-button.h>
#include <orva/gtk/label.h>

#include "test-window.h"

namespace widget_test {

// The label of a two-state button: "Active" while it is active.
void show_activity(Orva::Gtk::ToggleButton* button, Orva::Gtk::Label* label);

class CheckButtonTest : public TestWindow {
 public:
  CheckButtonTest();
  ~CheckButtonTest() override;

 private:
  void first_toggled(Orva::Gtk::Label* label);
  void second_toggled(Orva::Gtk::Label* label);
  void third_toggled(Orva::Gtk::Label* label);

  Orva::Ptr<Orva::Gtk::CheckButton> first_, second_, third_;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_CHECK_BUTTON_TEST_H
