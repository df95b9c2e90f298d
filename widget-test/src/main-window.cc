/*
 * Fills a scrolling column with buttons, each tied to a function that opens one test window. The
 * constructor puts button_box_ into the scrolled window, add_button() wires each label to an
 * instance of the open_window template, and show_all() comes last so that it reaches the buttons
 * too. A click hands this window to the opener, which makes it the transient parent of the new
 * one.
 */
#include "main-window.h"

#include <orva/base/bind.h>
#include <orva/base/function-slot.h>
#include <orva/base/i18n.h>
#include <orva/base/main.h>
#include <orva/gtk/button.h>
#include <orva/gtk/scrolled-window.h>

#include "check-button-test.h"
#include "drag-test.h"
#include "entry-test.h"
#include "label-test.h"
#include "menu-test.h"
#include "open-window.h"
#include "paned-test.h"
#include "progress-bar-test.h"
#include "radio-button-test.h"
#include "rc-test.h"
#include "scale-test.h"
#include "source-test.h"
#include "statusbar-test.h"
#include "tooltips-test.h"

using namespace Orva;

namespace widget_test {

MainWindow::MainWindow() : button_box_(new Gtk::VBox) {
  auto* scrolled = new Gtk::ScrolledWindow;
  // Without horizontal scrolling the column gets its full width; a vertical bar appears when the
  // buttons do not fit.
  scrolled->set_policy(Gtk::POLICY_NEVER, Gtk::POLICY_AUTOMATIC);
  scrolled->add_with_viewport(button_box_.get());
  box()->pack_start(scrolled, true, true, 5);

  add_button("Gtk::CheckButton", open_window<CheckButtonTest>);
  add_button("Gtk::Entry", open_window<EntryTest>);
  add_button("Gtk::Label", open_window<LabelTest>);
  add_button("Gtk::Menu", open_window<MenuTest>);
  // Opens the same class as the button above, since MenuTest holds both a menu bar and an option
  // menu.
  add_button("Gtk::OptionMenu", open_window<MenuTest>);
  add_button("Gtk::Paned", open_window<PanedTest>);
  add_button("Gtk::ProgressBar", open_window<ProgressBarTest>);
  add_button("Gtk::RadioButton", open_window<RadioButtonTest>);
  add_button("Gtk::RcStyle", open_window<RcTest>);
  add_button("Gtk::Scale", open_window<ScaleTest>);
  add_button("Gtk::Statusbar", open_window<StatusbarTest>);
  add_button("Gtk::Tooltips", open_window<TooltipsTest>);
  add_button(_("Drag and Drop"), open_window<DragTest>);
  add_button(_("Idles"), open_window<IdleTest>);
  add_button(_("Timeouts"), open_window<TimeoutTest>);

  box()->show_all();
  set_title(_("Orva::Gtk test program"));
}

MainWindow::~MainWindow() {}

// The clicked signal passes no argument but an Opener needs the main window, so `this` is bound
// in.
void MainWindow::add_button(const char* label, Opener opener) {
  auto* button = new Gtk::Button(label);
  // The bound slot adopts the function slot.
  button->sig_clicked().connect(new BoundSlot0_1<void, MainWindow*>(
      new FunctionSlot1<void, MainWindow*>(opener), this));
  button_box_->pack_start(button, true, true, 0);
}

void MainWindow::on_destroy() {
  // A null result means there is no loop to quit.
  if (Main::Loop* loop = Main::primary()) loop->quit();
}

}  // namespace widget_test
