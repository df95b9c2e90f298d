/*
 * Switches the tips of two groups of four buttons on and off. Each group has one Tooltips object,
 * so a single set_enabled() call covers its four buttons. A click on a toggle runs that group's
 * handler, which passes the toggle, the tips and the group name to apply_toggle(), where the
 * shared work is done.
 */
#include "tooltips-test.h"

#include <orva/base/i18n.h>
#include <orva/base/method-slot.h>
#include <orva/base/text.h>
#include <orva/gtk/button.h>
#include <orva/gtk/hbutton-box.h>
#include <orva/gtk/label.h>

using namespace Orva;

namespace widget_test {

TooltipsTest::TooltipsTest()
    : group1_tips_(new Gtk::Tooltips),
      group2_tips_(new Gtk::Tooltips),
      control_tips_(new Gtk::Tooltips),
      group1_toggle_(new Gtk::ToggleButton(_("Disable Group 1"))),
      group2_toggle_(new Gtk::ToggleButton(_("Disable Group 2"))) {
  auto* button_box = new Gtk::HButtonBox;
  box()->pack_start(button_box, true, true, 5);
  // Before the handlers are connected: the toggles start in the state their
  // labels describe.
  group1_toggle_->set_active(true);
  group2_toggle_->set_active(true);
  button_box->add(group1_toggle_.get());
  button_box->add(group2_toggle_.get());
  group1_toggle_->sig_toggled().connect(
      new MethodSlot0<TooltipsTest, void>(this, &TooltipsTest::group1_toggled));
  group2_toggle_->sig_toggled().connect(
      new MethodSlot0<TooltipsTest, void>(this, &TooltipsTest::group2_toggled));
  // The toggles' own tips sit in a third object, so they still appear when both groups are
  // switched off.
  control_tips_->set_tip(group1_toggle_.get(), _("Toggles tooltips for the first group of widgets"));
  control_tips_->set_tip(group2_toggle_.get(),
                         _("Toggles tooltips for the second group of widgets"));

  for (int i = 0; i < 4; ++i) {
    auto* button = new Gtk::Button(_("Group 1 Widget"));
    group1_tips_->set_tip(button, _("Hi I'm a tooltip in group 1. Woo-hoo! Look tooltips even "
                                    "have automatic line wrap if you make a tooltip that's too "
                                    "long."));
    box()->pack_start(button, true, true, 3);
  }
  for (int i = 0; i < 4; ++i) {
    auto* button = new Gtk::Button(_("Group 2 Widget"));
    group2_tips_->set_tip(button, _("Hi I'm a tooltip for a widget in Group 2"));
    box()->pack_start(button, true, true, 3);
  }
  box()->show_all();
}

TooltipsTest::~TooltipsTest() {}

void TooltipsTest::group1_toggled() {
  apply_toggle(group1_toggle_.get(), group1_tips_.get(), _("Group 1"));
}

void TooltipsTest::group2_toggled() {
  apply_toggle(group2_toggle_.get(), group2_tips_.get(), _("Group 2"));
}

// Runs after the toggle has changed, so active() gives the new state. The label names what the
// next click will do: releasing the Group 1 toggle makes `enable` false, sets the text to "Enable
// Group 1" and turns the tips off.
void TooltipsTest::apply_toggle(Gtk::ToggleButton* toggle, Gtk::Tooltips* tips,
                                const char* group_name) {
  auto* label = dynamic_cast<Gtk::Label*>(toggle->child());
  // Without a label as its child the toggle changes nothing: the return comes before
  // set_enabled(), so text and tips cannot disagree.
  if (!label) return;
  const bool enable = toggle->active();
  // The name is filled into a translated pattern, which lets a translation place it anywhere in
  // the phrase.
  label->set_text(Text::printf_format(enable ? _("Disable %s") : _("Enable %s"), group_name));
  tips->set_enabled(enable);
}

}  // namespace widget_test
