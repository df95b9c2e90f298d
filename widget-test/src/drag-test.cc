/*
 * Implements both ends of a drag between two buttons and shows their progress in two labels. On a
 * drop, the target asks for the data, the source supplies it in on_drag_data_get, and the target
 * receives it and finishes the drag; for a move, finishing also asks the source to delete its
 * data. Both buttons pass event names to report, and DragTest connects each button's status signal
 * to that button's label.
 */
#include "drag-test.h"

#include <orva/base/i18n.h>
#include <orva/base/method-slot.h>
#include <orva/gdk/gdkbase.h>
#include <orva/gtk/drag-context.h>
#include <orva/gtk/selection-data.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

using namespace Orva;

namespace widget_test {
namespace {

const char kDragData[] = "Drag data string";

std::vector<Gtk::DragTargetEntry> string_target() {
  return {Gtk::DragTargetEntry("STRING", 0, 0)};
}

// The dropped bytes as a line of text: another program may drop anything,
// and control characters would reach the terminal that shows our output, so
// they are written as \xNN.
std::string printable(const unsigned char* data, int length) {
  std::string text;
  for (int i = 0; i < length; ++i) {
    const unsigned char c = data[i];
    // The backslash is escaped too, so that a dropped backslash can't be mistaken for the start of
    // an escape: a newline becomes \x0a and a backslash \x5c.
    if (c < 0x20 || c == 0x7f || c == '\\') {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\x%02x", c);
      text += escaped;
    } else {
      text += static_cast<char>(c);
    }
  }
  return text;
}

}  // namespace

DragSource::DragSource() : Gtk::Button(_("Drag me")) {
  drag_source_set(GDK_BUTTON1_MASK, string_target(), GDK_ACTION_COPY | GDK_ACTION_MOVE);
}

void DragSource::on_drag_data_get(Gtk::DragContext*, Gtk::SelectionData* data, unsigned int,
                                  unsigned int) {
  // The 8 is the size of a data unit in bits; strlen leaves out the terminating zero, so the
  // receiver must go by the length.
  data->set(Gdk::atom_intern("STRING", false), 8, kDragData, std::strlen(kDragData));
  report("drag_data_get");
}

void DragSource::on_drag_data_delete(Gtk::DragContext*) {
  std::printf("%s\n", _("Drag data delete received"));
}

DragDest::DragDest() : Gtk::Button(_("Drop here")) {
  // Only highlighting is left to the toolkit. Without the motion and drop defaults, the handlers
  // below must accept the drag, request the data and finish it themselves.
  drag_dest_set(GTK_DEST_DEFAULT_HIGHLIGHT, string_target(), GDK_ACTION_COPY | GDK_ACTION_MOVE);
}

void DragDest::on_drag_leave(Gtk::DragContext*, unsigned int) {
  report("drag_leave");
}

bool DragDest::on_drag_motion(Gtk::DragContext* context, int, int, unsigned int time) {
  report("drag_motion");
  // Answers every motion with the action the source suggests; without this reply the source would
  // not learn that a drop is welcome here.
  context->status(context->suggested_action(), time);
  return true;
}

bool DragDest::on_drag_drop(Gtk::DragContext* context, int, int, unsigned int time) {
  report("drag_drop");
  // The data comes later, through on_drag_data_received, so the drag must not be finished here.
  drag_get_data(context, Gdk::atom_intern("STRING", false), time);
  return true;
}

void DragDest::on_drag_data_received(Gtk::DragContext* context, int, int,
                                     const Gtk::SelectionData& data, unsigned int,
                                     unsigned int time) {
  report("drag_data_received");
  if (data.valid())
    std::printf("Drop data: %s\n", printable(data.data(), data.length()).c_str());
  // Failed transfers are finished too, as unsuccessful, so that the source isn't left waiting. The
  // second argument requests deletion and is true only for a move.
  context->finish(data.valid(), context->action() == Gdk::ACTION_MOVE, time);
}

DragTest::DragTest()
    : source_(new DragSource),
      target_(new DragDest),
      source_status_(new Gtk::Label(_("Source widget status"))),
      target_status_(new Gtk::Label(_("Target widget status"))) {
  typedef MethodSlot1<DragTest, void, const char*> StatusSlot;
  // The cast selects the StatusReporter part of an object that is also a Button, since the signal
  // belongs to that base.
  StatusReporter::status_signal.real_connect(static_cast<StatusReporter*>(source_.get()),
                                             new StatusSlot(this, &DragTest::show_source_status),
                                             nullptr);
  StatusReporter::status_signal.real_connect(static_cast<StatusReporter*>(target_.get()),
                                             new StatusSlot(this, &DragTest::show_target_status),
                                             nullptr);
  box()->pack_start(source_status_.get(), false, false, 0);
  box()->pack_start(source_.get(), true, true, 0);
  // Packing from the end puts the first widget lowest, so the target's label appears above the
  // target.
  box()->pack_end(target_.get(), true, true, 0);
  box()->pack_end(target_status_.get(), false, false, 0);
  show_all();
}

DragTest::~DragTest() {}

void DragTest::show_source_status(const char* text) {
  source_status_->set_text(text);
}

void DragTest::show_target_status(const char* text) {
  target_status_->set_text(text);
}

}  // namespace widget_test
