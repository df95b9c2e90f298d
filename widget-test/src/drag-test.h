// A drag and drop between two buttons; each button's status label shows the
// last drag event the button saw, and the drop and a move's delete are
// written to standard output.
#ifndef WIDGET_TEST_DRAG_TEST_H
#define WIDGET_TEST_DRAG_TEST_H

#include <orva/base/ptr.h>
#include <orva/gtk/button.h>
#include <orva/gtk/label.h>

#include "status-reporter.h"
#include "test-window.h"

namespace widget_test {

class DragSource : public Orva::Gtk::Button, public StatusReporter {
 public:
  DragSource();

 protected:
  void on_drag_data_get(Orva::Gtk::DragContext* context, Orva::Gtk::SelectionData* data,
                        unsigned int info, unsigned int time) override;
  void on_drag_data_delete(Orva::Gtk::DragContext* context) override;
};

class DragDest : public Orva::Gtk::Button, public StatusReporter {
 public:
  DragDest();

 protected:
  void on_drag_leave(Orva::Gtk::DragContext* context, unsigned int time) override;
  bool on_drag_motion(Orva::Gtk::DragContext* context, int x, int y, unsigned int time) override;
  bool on_drag_drop(Orva::Gtk::DragContext* context, int x, int y, unsigned int time) override;
  void on_drag_data_received(Orva::Gtk::DragContext* context, int x, int y,
                             const Orva::Gtk::SelectionData& data, unsigned int info,
                             unsigned int time) override;
};

class DragTest : public TestWindow {
 public:
  DragTest();
  ~DragTest() override;

 private:
  void show_source_status(const char* text);
  void show_target_status(const char* text);

  Orva::Ptr<DragSource> source_;
  Orva::Ptr<DragDest> target_;
  Orva::Ptr<Orva::Gtk::Label> source_status_, target_status_;
};

}  // namespace widget_test

#endif  // WIDGET_TEST_DRAG_TEST_H
