// The frame of the timeout and idle windows: a scale that a main-loop source
// advances step by step, the display of that source's connection, and an
// entry for the source's parameter.
#ifndef WIDGET_TEST_SOURCE_TEST_H
#define WIDGET_TEST_SOURCE_TEST_H

#include <orva/base/ptr.h>
#include <orva/gtk/entry.h>
#include <orva/gtk/vscale.h>

#include "connection-display.h"
#include "test-window.h"

namespace widget_test {

class SourceTest : public TestWindow {
 public:
  ~SourceTest() override;

  // The slot of the sources: one step of the scale; at the top it starts
  // again from the bottom. Keeps the source running.
  bool advance();

 protected:
  SourceTest(const char* entry_text, const char* parameter_label, const char* button_label);

  // Connects a new source on advance() and hands its connection to the
  // display, which ends the previous one.
  virtual void connect_source() = 0;

  Orva::Gtk::Entry* entry() const { return entry_.get(); }
  ConnectionDisplay* display() const { return display_.get(); }

 private:
  Orva::Ptr<Orva::Gtk::VScale> scale_;
  Orva::Ptr<ConnectionDisplay> display_;
  Orva::Ptr<Orva::Gtk::Entry> entry_;
};

// A timeout at the interval typed in milliseconds.
class TimeoutTest : public SourceTest {
 public:
  TimeoutTest();

 private:
  void connect_source() override;
};

// An idle function at the priority typed, kept within the idle priorities.
class IdleTest : public SourceTest {
 public:
  IdleTest();

 private:
  void connect_source() override;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_SOURCE_TEST_H
