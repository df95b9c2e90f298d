// Entries with text set, appended and prepended, one that a label follows
// keystroke by keystroke, and one that refuses digits.
#ifndef WIDGET_TEST_ENTRY_TEST_H
#define WIDGET_TEST_ENTRY_TEST_H

#include <orva/base/ptr.h>
#include <orva/gtk/entry.h>
#include <orva/gtk/label.h>

#include <string>

#include "test-window.h"

namespace widget_test {

// An entry that leaves out every decimal digit of what is inserted, with a
// beep when it dropped one.
class AlphaEntry : public Orva::Gtk::Entry {
 protected:
  void insert_text_impl(const std::string& text, int* position) override;
};

class EntryTest : public TestWindow {
 public:
  EntryTest();
  ~EntryTest() override;

 private:
  void synchronise(Orva::Gtk::Entry* entry);

  Orva::Ptr<Orva::Gtk::Label> synchronised_label_;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_ENTRY_TEST_H
