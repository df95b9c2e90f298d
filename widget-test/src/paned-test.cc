/*
 * Splits the window into a left and a right half, each split again into an upper and a lower
 * button, to show how the resize and shrink flags behave.
 */
#include "paned-test.h"

#include <orva/base/i18n.h>
#include <orva/gtk/button.h>
#include <orva/gtk/hpaned.h>
#include <orva/gtk/vpaned.h>

using namespace Orva;

namespace widget_test {

PanedTest::PanedTest() {
  auto* hpaned = new Gtk::HPaned;
  box()->pack_start(hpaned, true, true, 5);

  // pack1 and pack2 take (child, resize, shrink).
  auto* left = new Gtk::VPaned;
  hpaned->add1(left);
  left->pack1(new Gtk::Button(_("Not shrinkable, expands")), true, false);
  left->pack2(new Gtk::Button(_("Not shrinkable, expands")), true, false);

  auto* right = new Gtk::VPaned;
  hpaned->add2(right);
  // With resize false above and true below, extra height goes to the lower button; shrink true
  // lets the handle squeeze the upper one below its requested size.
  right->pack1(new Gtk::Button(_("Shrinkable, doesn't expand")), false, true);
  right->pack2(new Gtk::Button(_("Expands on window resize, not shrinkable")), true, false);

  box()->show_all();
}

}  // namespace widget_test
