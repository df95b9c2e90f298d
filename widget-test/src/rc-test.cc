/*
 * Restyles five buttons through resource styles, each changing one property. The constructor makes
 * a button, fills a new RcStyle and applies it to the button, to its child label, or to both,
 * depending on which widget draws the property.
 */
#include "rc-test.h"

#include <orva/gdk/color.h>
#include <orva/gtk/button.h>
#include <orva/gtk/rc-style.h>
#include <orva/pango/font-description.h>

using namespace Orva;

namespace widget_test {

RcTest::RcTest() {
  const Gdk::Color green("green");
  auto button_with = [this](const char* label) {
    auto* button = new Gtk::Button(label);
    box()->pack_start(button, false, false, 0);
    return button;
  };

  auto* normal_bg = button_with("Green background (state normal)");
  auto* style = new Gtk::RcStyle;
  style->set_bg(Gtk::STATE_NORMAL, green);
  normal_bg->modify_style(style);

  auto* prelight_bg = button_with("Green background (state prelight)");
  // A new style object for each button keeps this setting out of the style already given to the
  // one before.
  style = new Gtk::RcStyle;
  style->set_bg(Gtk::STATE_PRELIGHT, green);
  prelight_bg->modify_style(style);

  auto* normal_fg = button_with("Green foreground (state normal)");
  style = new Gtk::RcStyle;
  style->set_fg(Gtk::STATE_NORMAL, green);
  normal_fg->modify_style(style);
  // The text is drawn by the label inside the button, so the label needs the style too.
  normal_fg->child()->modify_style(style);

  auto* big = button_with("Big Bold Font");
  style = new Gtk::RcStyle;
  style->set_font_description(Pango::FontDescription("Sans Bold 18"));
  // The font matters only to the label, so the button itself is left alone.
  big->child()->modify_style(style);

  auto* small = button_with("Small Italic Font");
  style = new Gtk::RcStyle;
  style->set_font_description(Pango::FontDescription("Sans Italic 8"));
  small->child()->modify_style(style);

  box()->show_all();
}

}  // namespace widget_test
