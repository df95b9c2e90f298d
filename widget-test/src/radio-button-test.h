// Three radio buttons of one group whose labels say which is active.
#ifndef WIDGET_TEST_RADIO_BUTTON_TEST_H
#define WIDGET_TEST_RADIO_BUTTON_TEST_H

#include <orva/base/ptr.h>
#include <orva/gtk/label.h>
#include <orva/gtk/radio-button.h>

#include "test-window.h"

namespace widget_test {

class RadioButtonTest : public TestWindow {
 public:
  RadioButtonTest();
  ~RadioButtonTest() override;

 private:
  void first_toggled(Orva::Gtk::Label* label);
  void second_toggled(Orva::Gtk::Label* label);
  void third_toggled(Orva::Gtk::Label* label);

  Orva::Ptr<Orva::Gtk::RadioButton> first_, second_, third_;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_RADIO_BUTTON_TEST_H
