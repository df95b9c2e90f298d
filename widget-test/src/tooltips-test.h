// Two groups of buttons with tips, each group switched on and off by a
// toggle button that has a tip of its own.
#ifndef WIDGET_TEST_TOOLTIPS_TEST_H
#define WIDGET_TEST_TOOLTIPS_TEST_H

#include <orva/base/ptr.h>
#include <orva/gtk/toggle-button.h>
#include <orva/gtk/tooltips.h>

#include "test-window.h"

namespace widget_test {

class TooltipsTest : public TestWindow {
 public:
  TooltipsTest();
  ~TooltipsTest() override;

 private:
  void group1_toggled();
  void group2_toggled();
  static void apply_toggle(Orva::Gtk::ToggleButton* toggle, Orva::Gtk::Tooltips* tips,
                           const char* group_name);

  Orva::Ptr<Orva::Gtk::Tooltips> group1_tips_, group2_tips_, control_tips_;
  Orva::Ptr<Orva::Gtk::ToggleButton> group1_toggle_, group2_toggle_;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_TOOLTIPS_TEST_H
