// A menu bar with plain, tear-off, check, radio and right-justified items,
// and an option menu; every item writes its message into a label.
#ifndef WIDGET_TEST_MENU_TEST_H
#define WIDGET_TEST_MENU_TEST_H

#include <orva/base/ptr.h>
#include <orva/gtk/check-menu-item.h>
#include <orva/gtk/label.h>
#include <orva/gtk/menu-item.h>
#include <orva/gtk/option-menu.h>
#include <orva/gtk/radio-menu-item.h>

#include <string>

#include "test-window.h"

namespace widget_test {

class MenuTest : public TestWindow {
 public:
  MenuTest();
  ~MenuTest() override;

 private:
  // The item makers: each item shows `label` and, when activated, writes
  // "<label> activated" into the message label.
  Orva::Gtk::MenuItem* item(const char* label);
  Orva::Gtk::CheckMenuItem* check_item(const char* label);
  // Starts a group when `previous` is null, otherwise joins its group.
  Orva::Gtk::RadioMenuItem* radio_item(const char* label, Orva::Gtk::RadioMenuItem* previous);
  void report_activation(Orva::Gtk::MenuItem* item, const char* label);
  void show_message(std::string message);

  Orva::Ptr<Orva::Gtk::Label> message_label_;
  Orva::Ptr<Orva::Gtk::OptionMenu> option_menu_;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_MENU_TEST_H
