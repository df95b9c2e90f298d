// The frame every window of the program shares: a vertical box with a Close
// button at its foot and a separator above it. Windows add their own widgets
// to the box.
#ifndef WIDGET_TEST_TEST_WINDOW_H
#define WIDGET_TEST_TEST_WINDOW_H

#include <orva/base/ptr.h>
#include <orva/gtk/vbox.h>
#include <orva/gtk/window.h>

namespace widget_test {

class TestWindow : public Orva::Gtk::Window {
 public:
  TestWindow();
  ~TestWindow() override;

  // The Close button's slot.
  void close();

 protected:
  Orva::Gtk::VBox* box() const { return box_.get(); }

 private:
  Orva::Ptr<Orva::Gtk::VBox> box_;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_TEST_WINDOW_H
