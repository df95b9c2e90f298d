#include "test-window.h"

#include <orva/base/i18n.h>
#include <orva/base/method-slot.h>
#include <orva/gtk/button.h>
#include <orva/gtk/hseparator.h>

using namespace Orva;

namespace widget_test {

TestWindow::TestWindow() : box_(new Gtk::VBox) {
  add(box_.get());
  auto* close_button = new Gtk::Button(_("Close"));
  close_button->sig_clicked().connect(new MethodSlot0<TestWindow, void>(this, &TestWindow::close));
  box_->pack_end(close_button, false, true, 5);
  // Packed from the end after the button, so it stands above it.
  box_->pack_end(new Gtk::HSeparator, false, false, 5);
  box_->show_all();
}

TestWindow::~TestWindow() {}

void TestWindow::close() {
  destroy();
}

}  // namespace widget_test
