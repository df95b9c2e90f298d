/*
 * Shows three exclusive radio buttons, each with a label for its state. The constructor groups the
 * buttons, then binds each button's label to a handler of its own; the handler passes its button
 * and that label to show_activity(). A click that moves the selection toggles two buttons, the one
 * left and the one chosen, so both labels get their update.
 */
#include "radio-button-test.h"

#include <orva/base/bind.h>
#include <orva/base/i18n.h>
#include <orva/base/method-slot.h>

#include "check-button-test.h"

using namespace Orva;

namespace widget_test {

RadioButtonTest::RadioButtonTest() : first_(new Gtk::RadioButton) {
  // The first button must exist already, because the others join the group it started.
  second_ = Ptr<Gtk::RadioButton>(new Gtk::RadioButton(first_->group()));
  third_ = Ptr<Gtk::RadioButton>(new Gtk::RadioButton(first_->group()));
  // One member-pointer type for the three handlers lets the loop connect them alike.
  typedef void (RadioButtonTest::*Handler)(Gtk::Label*);
  const std::pair<Gtk::RadioButton*, Handler> buttons[] = {
      {first_.get(), &RadioButtonTest::first_toggled},
      {second_.get(), &RadioButtonTest::second_toggled},
      {third_.get(), &RadioButtonTest::third_toggled}};
  for (const auto& [button, handler] : buttons) {
    // The first button of a group starts active.
    auto* label = new Gtk::Label(button == first_.get() ? _("Active") : _("Inactive"));
    // The label is added by hand, not through the button's constructor, so that its pointer can be
    // bound below.
    button->add(label);
    box()->pack_start(button, true, true, 5);
    button->sig_toggled().connect(new BoundSlot0_1<void, Gtk::Label*>(
        new MethodSlot1<RadioButtonTest, void, Gtk::Label*>(this, handler), label));
  }
  box()->show_all();
}

RadioButtonTest::~RadioButtonTest() {}

void RadioButtonTest::first_toggled(Gtk::Label* label) {
  show_activity(first_.get(), label);
}

void RadioButtonTest::second_toggled(Gtk::Label* label) {
  show_activity(second_.get(), label);
}

void RadioButtonTest::third_toggled(Gtk::Label* label) {
  show_activity(third_.get(), label);
}

}  // namespace widget_test
