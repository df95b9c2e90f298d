// The program's main window: one button per test window in a list that
// scrolls vertically. Destroying it ends the program's main loop.
#ifndef WIDGET_TEST_MAIN_WINDOW_H
#define WIDGET_TEST_MAIN_WINDOW_H

#include <orva/base/ptr.h>
#include <orva/gtk/vbox.h>

#include "test-window.h"

namespace widget_test {

class MainWindow : public TestWindow {
 public:
  typedef void (*Opener)(MainWindow* main_window);

  MainWindow();
  ~MainWindow() override;

  void add_button(const char* label, Opener opener);

 protected:
  void on_destroy() override;

 private:
  Orva::Ptr<Orva::Gtk::VBox> button_box_;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_MAIN_WINDOW_H
