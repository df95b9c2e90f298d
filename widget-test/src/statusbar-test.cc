/*
 * Lets the user work a status bar's message stack by hand. The Push button runs push(), which
 * reads the entry at that moment and puts its text on top; the Pop button runs pop(), which takes
 * the top message off and so uncovers the one beneath.
 */
#include "statusbar-test.h"

#include <orva/base/i18n.h>
#include <orva/base/method-slot.h>
#include <orva/gtk/table.h>

using namespace Orva;

namespace widget_test {

StatusbarTest::StatusbarTest()
    : statusbar_(new Gtk::Statusbar),
      entry_(new Gtk::Entry),
      push_button_(new Gtk::Button(_("Push"))),
      pop_button_(new Gtk::Button(_("Pop"))) {
  statusbar_->push(_("This is kind of a stupid location for a statusbar"));
  // Packed from the end after the base class's Close button and separator, so it stands above
  // them.
  box()->pack_end(statusbar_.get(), false, true, 5);
  box()->pack_start(entry_.get(), true, true, 5);
  entry_->set_text(_("Click the 'Push' button to push this message into the statusbar"));

  // One row of five equal columns: the buttons take columns 1 and 3, and the empty columns 0, 2
  // and 4 space them evenly.
  auto* table = new Gtk::Table(1, 5, true);
  table->attach(push_button_.get(), 1, 2, 0, 1, GTK_EXPAND | GTK_FILL, GTK_EXPAND | GTK_FILL, 0, 0);
  table->attach(pop_button_.get(), 3, 4, 0, 1, GTK_EXPAND | GTK_FILL, GTK_EXPAND | GTK_FILL, 0, 0);
  box()->pack_start(table, true, true, 5);

  push_button_->sig_clicked().connect(
      new MethodSlot0<StatusbarTest, void>(this, &StatusbarTest::push));
  pop_button_->sig_clicked().connect(
      new MethodSlot0<StatusbarTest, void>(this, &StatusbarTest::pop));
  box()->show_all();
}

StatusbarTest::~StatusbarTest() {}

void StatusbarTest::push() {
  statusbar_->push(entry_->text());
}

void StatusbarTest::pop() {
  statusbar_->pop();
}

}  // namespace widget_test
