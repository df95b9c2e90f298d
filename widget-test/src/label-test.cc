/*
 * Builds a window of labels that each show one way of laying out text. The constructor does all
 * the work: it makes each label, sets its properties before packing it into the box inherited from
 * TestWindow, and shows the whole box once at the end.
 */
#include "label-test.h"

#include <orva/base/i18n.h>
#include <orva/gtk/label.h>

using namespace Orva;

namespace widget_test {

LabelTest::LabelTest() {
  auto pack = [this](Gtk::Label* label) { box()->pack_start(label, true, true, 5); };

  pack(new Gtk::Label(_("Testing the label widget")));

  auto* underlined = new Gtk::Label;
  // An underscore marks the character after it for underlining and is not shown itself.
  underlined->parse_uline(
      _("This _label has _underlines you\ncould _use to show _accelerators"));
  pack(underlined);

  auto* right = new Gtk::Label(_("This is a multiline label\nand it's\nright justified"));
  right->set_justify(Gtk::JUSTIFY_RIGHT);
  pack(right);

  auto* left = new Gtk::Label(_("This is a multiline label\nand it's\nleft justified"));
  left->set_justify(Gtk::JUSTIFY_LEFT);
  pack(left);

  pack(new Gtk::Label(
      _("By default labels are center-justified\nand center-aligned,\nlike this")));

  auto* left_aligned = new Gtk::Label(
      _("This is a multiline label\nand it's\nleft justified\nand left-aligned"));
  left_aligned->set_justify(Gtk::JUSTIFY_LEFT);
  // Justification lines up the rows of text with each other, while alignment places the whole
  // block in the label's space: 0.0 is left or top, 0.5 the middle, 1.0 right or bottom.
  left_aligned->set_alignment(0.0, 0.5);
  pack(left_aligned);

  auto* top_left = new Gtk::Label(_("This is a top-left aligned label"));
  top_left->set_alignment(0.0, 0.0);
  pack(top_left);

  auto* bottom_right = new Gtk::Label(_("This is a bottom-right aligned label"));
  bottom_right->set_alignment(1.0, 1.0);
  pack(bottom_right);

  auto* wrapped = new Gtk::Label(
      _("This is a long label that goes on for quite a while, with no explicit line breaks. "
        "It has line wrap turned on though, so the label ends up on several lines instead of "
        "one."));
  wrapped->set_line_wrap(true);
  pack(wrapped);

  box()->show_all();
}

}  // namespace widget_test
