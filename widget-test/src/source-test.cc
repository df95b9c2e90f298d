/*
 * Drives a scale from a main-loop source that the user starts with a button. The SourceTest
 * constructor lays out the scale, connection display, entry and button; a click calls the derived
 * class's connect_source(), which reads the entry, connects advance() as a timeout or an idle
 * function, and gives the connection to the display. From then on the main loop calls advance()
 * without further input.
 */
#include "source-test.h"

#include <orva/base/i18n.h>
#include <orva/base/main.h>
#include <orva/base/method-slot.h>
#include <orva/base/text.h>
#include <orva/gdk/gdkbase.h>
#include <orva/gtk/adjustment.h>
#include <orva/gtk/button.h>
#include <orva/gtk/hbox.h>
#include <orva/gtk/label.h>

using namespace Orva;

namespace widget_test {

SourceTest::SourceTest(const char* entry_text, const char* parameter_label,
                       const char* button_label)
    : scale_(new Gtk::VScale(0, 100)), display_(new ConnectionDisplay), entry_(new Gtk::Entry) {
  entry_->set_text(entry_text);
  scale_->set_value_position(Gtk::POS_RIGHT);

  auto* source_row = new Gtk::HBox;
  source_row->pack_start(display_.get(), true, true, 5);
  source_row->pack_end(scale_.get(), true, true, 5);
  box()->pack_start(source_row, true, true, 5);

  auto* parameter_row = new Gtk::HBox;
  parameter_row->pack_start(new Gtk::Label(parameter_label), true, true, 5);
  parameter_row->pack_end(entry_.get(), false, false, 5);
  box()->pack_start(parameter_row, true, true, 5);

  auto* button = new Gtk::Button(button_label);
  box()->pack_start(button, true, true, 5);
  // The slot holds a pointer to a pure virtual method. This works because the call happens at a
  // click, after the derived object is complete, and so reaches the override.
  button->sig_clicked().connect(
      new MethodSlot0<SourceTest, void>(this, &SourceTest::connect_source));
  box()->show_all();
}

SourceTest::~SourceTest() {}

bool SourceTest::advance() {
  Gtk::Adjustment* adjustment = scale_->adjustment();
  // Below the upper bound the scale moves by one step increment; once it reaches 100 the next call
  // sets it back to 0.
  if (adjustment->value() < adjustment->upper())
    adjustment->set_value(adjustment->value() + adjustment->step_increment());
  else
    adjustment->set_value(adjustment->lower());
  return true;
}

TimeoutTest::TimeoutTest() : SourceTest("200", _("Milliseconds:"), _("Connect a timeout")) {}

void TimeoutTest::connect_source() {
  // Text that is not a number gives 0.
  const int interval = Text::to_int(entry()->text(), 0);
  // A new interval typed later has no effect on the running timeout until the button is clicked
  // again.
  display()->set_connection(Main::get()->connect_timeout(
      interval, new MethodSlot0<SourceTest, bool>(this, &SourceTest::advance), Main::DEFAULT));
}

IdleTest::IdleTest() : SourceTest(_("200"), _("Priority:"), _("Connect an idle function")) {}

void IdleTest::connect_source() {
  const int typed = Text::to_int(entry()->text(), 0);
  // The typed number is kept beside the clamped one so that a correction can be noticed. A value
  // within Main::DEFAULT_IDLE to Main::LOW leaves the entry as it is; one outside is replaced by
  // the nearer bound, shown in the entry and signalled with a beep.
  int priority = typed;
  if (priority > Main::LOW) priority = Main::LOW;
  if (priority < Main::DEFAULT_IDLE) priority = Main::DEFAULT_IDLE;
  if (priority != typed) {
    entry()->set_text(Text::to_string(priority));
    Gdk::beep();
  }
  display()->set_connection(Main::get()->connect_idle(
      new MethodSlot0<SourceTest, bool>(this, &SourceTest::advance), priority));
}

}  // namespace widget_test
