/*
 * Builds three check buttons, each holding a label that its toggled handler rewrites from the
 * button's current state. The signal passes no argument, so the label is bound into the slot, and
 * a separate handler for each button tells which one to read.
 */
#include "check-button-test.h"

#include <orva/base/bind.h>
#include <orva/base/i18n.h>
#include <orva/base/method-slot.h>

using namespace Orva;

namespace widget_test {

void show_activity(Gtk::ToggleButton* button, Gtk::Label* label) {
  label->set_text(button->active() ? _("Active") : _("Inactive"));
}

CheckButtonTest::CheckButtonTest()
    : first_(new Gtk::CheckButton), second_(new Gtk::CheckButton), third_(new Gtk::CheckButton) {
  typedef void (CheckButtonTest::*Handler)(Gtk::Label*);
  const std::pair<Gtk::CheckButton*, Handler> buttons[] = {
      {first_.get(), &CheckButtonTest::first_toggled},
      {second_.get(), &CheckButtonTest::second_toggled},
      {third_.get(), &CheckButtonTest::third_toggled}};
  for (const auto& [button, handler] : buttons) {
    // The text is set by hand because no toggle has happened yet; it matches a new check button,
    // which starts inactive.
    auto* label = new Gtk::Label(_("Inactive"));
    button->add(label);
    box()->pack_start(button, true, true, 5);
    // BoundSlot0_1 stores the label and hands it to the one-argument handler when the signal
    // fires.
    button->sig_toggled().connect(new BoundSlot0_1<void, Gtk::Label*>(
        new MethodSlot1<CheckButtonTest, void, Gtk::Label*>(this, handler), label));
  }
  box()->show_all();
}

CheckButtonTest::~CheckButtonTest() {}

void CheckButtonTest::first_toggled(Gtk::Label* label) {
  show_activity(first_.get(), label);
}

void CheckButtonTest::second_toggled(Gtk::Label* label) {
  show_activity(second_.get(), label);
}

void CheckButtonTest::third_toggled(Gtk::Label* label) {
  show_activity(third_.get(), label);
}

}  // namespace widget_test
