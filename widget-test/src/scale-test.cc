/*
 * Links a text entry to five scales through one shared adjustment. Each edit of the entry runs
 * take_value(), which sets the adjustment, and the scales on it follow; dragging one of them moves
 * the other four but does not write back to the entry. The last scale has its own range from -100
 * to 300 and stays apart.
 */
#include "scale-test.h"

#include <orva/base/bind.h>
#include <orva/base/i18n.h>
#include <orva/base/method-slot.h>
#include <orva/gtk/hscale.h>
#include <orva/gtk/label.h>
#include <orva/gtk/vscale.h>

#include <cstdlib>

using namespace Orva;

namespace widget_test {

ScaleTest::ScaleTest() : entry_(new Gtk::Entry) {
  // lower, upper, step increment, page increment, page size
  auto* adjustment = new Gtk::Adjustment(0, 100, 10, 20, 0);
  box()->pack_start(new Gtk::Label(_("Type a number in the entry")), true, true, 5);
  box()->pack_start(entry_.get(), false, true, 5);
  entry_->sig_changed().connect(new BoundSlot0_1<void, Gtk::Adjustment*>(
      new MethodSlot1<ScaleTest, void, Gtk::Adjustment*>(this, &ScaleTest::take_value),
      adjustment));

  auto pack = [this](Gtk::Widget* scale) { box()->pack_start(scale, true, true, 5); };
  pack(new Gtk::HScale(adjustment));
  pack(new Gtk::VScale(adjustment));
  auto* precise = new Gtk::HScale(adjustment);
  precise->set_decimal_places(10);
  precise->set_value_position(Gtk::POS_RIGHT);
  pack(precise);
  auto* whole = new Gtk::HScale(adjustment);
  whole->set_decimal_places(0);
  whole->set_value_position(Gtk::POS_BOTTOM);
  pack(whole);
  auto* silent = new Gtk::HScale(adjustment);
  silent->set_draws_value(false);
  pack(silent);
  pack(new Gtk::HScale(-100, 300));

  box()->show_all();
}

ScaleTest::~ScaleTest() {}

// Runs at each change, so typing "42" gives 4 and then 42. strtod reads a leading number and
// ignores the rest: "12abc" gives 12.
void ScaleTest::take_value(Gtk::Adjustment* adjustment) {
  // Text that is not a number gives 0.
  adjustment->set_value(static_cast<float>(std::strtod(entry_->text().c_str(), nullptr)));
}

}  // namespace widget_test
