/*
 * Builds a menu bar and an option menu whose items report their activation in one label. The item
 * makers create an item and pass it to report_activation(), which binds a ready-made message to
 * the activate signal; show_message() later puts that message into message_label_. The constructor
 * gathers the items into menus with menu_of() and hangs those on the bar or the option menu.
 */
#include "menu-test.h"

#include <orva/base/bind.h>
#include <orva/base/i18n.h>
#include <orva/base/method-slot.h>
#include <orva/gtk/menu-bar.h>
#include <orva/gtk/menu.h>
#include <orva/gtk/separator-menu-item.h>
#include <orva/gtk/tearoff-menu-item.h>

#include <initializer_list>

using namespace Orva;

namespace widget_test {
namespace {

// Appends in list order, so the list reads from the top of the menu to its bottom.
Gtk::Menu* menu_of(std::initializer_list<Gtk::MenuItem*> items) {
  auto* menu = new Gtk::Menu;
  for (Gtk::MenuItem* item : items) menu->append(item);
  return menu;
}

}  // namespace

MenuTest::MenuTest()
    : message_label_(new Gtk::Label(_("Select a menu item"))), option_menu_(new Gtk::OptionMenu) {
  auto* menu_bar = new Gtk::MenuBar;
  box()->pack_start(menu_bar, false, false, 0);
  box()->pack_start(message_label_.get(), true, true, 10);
  box()->pack_start(option_menu_.get(), true, true, 10);

  // Returns the parent so that a caller can go on to adjust it, as the "Right" menu does.
  auto with_submenu = [&](Gtk::MenuItem* parent, std::initializer_list<Gtk::MenuItem*> items) {
    parent->set_submenu(menu_of(items));
    menu_bar->append(parent);
    return parent;
  };
  with_submenu(item("Foo"), {item("Bar"), item("Baz")});
  with_submenu(item("Boom"), {item("Shazam"), item("Pow")});
  // Tear-off and separator items are made directly, not by an item maker, so they get no message.
  with_submenu(item("Tearoff"),
               {new Gtk::TearoffMenuItem, item("Shazam"), new Gtk::SeparatorMenuItem, item("Pow")});
  with_submenu(item("Checkitems"), {check_item("Check 1"), check_item("Check 2")});
  // Each radio item joins the group of the one before it. Radio 4 joins through radio3, so the
  // separator divides the items only visually and all four exclude each other.
  Gtk::RadioMenuItem* radio1 = radio_item("Radio 1", nullptr);
  Gtk::RadioMenuItem* radio2 = radio_item("Radio 2", radio1);
  Gtk::RadioMenuItem* radio3 = radio_item("Radio 3", radio2);
  with_submenu(item("Radioitems"), {radio1, radio2, radio3, new Gtk::SeparatorMenuItem,
                                    radio_item("Radio 4", radio3)});
  with_submenu(item("Right"), {item("Right Justified 1"), item("Right Justified 2")})
      ->set_right_justified(true);

  // Kept in a variable because set_active() below needs the same item that went into the menu.
  Gtk::MenuItem* boom = item("Boom");
  option_menu_->set_menu(menu_of({item("Bar"), item("Baz"), boom}));
  option_menu_->set_active(boom);

  box()->show_all();
}

MenuTest::~MenuTest() {}

Gtk::MenuItem* MenuTest::item(const char* label) {
  auto* made = new Gtk::MenuItem(_(label));
  report_activation(made, label);
  return made;
}

Gtk::CheckMenuItem* MenuTest::check_item(const char* label) {
  auto* made = new Gtk::CheckMenuItem(_(label));
  report_activation(made, label);
  return made;
}

Gtk::RadioMenuItem* MenuTest::radio_item(const char* label, Gtk::RadioMenuItem* previous) {
  auto* made = previous ? new Gtk::RadioMenuItem(previous->group(), _(label))
                        : new Gtk::RadioMenuItem(_(label));
  report_activation(made, label);
  return made;
}

// The message is composed and translated once, here, and bound to the slot. The whole sentence is
// looked up, so "Foo" needs a translation for "Foo activated" as well as for "Foo".
void MenuTest::report_activation(Gtk::MenuItem* item, const char* label) {
  const std::string message = _(std::string(label) + " activated");
  item->sig_activate().connect(new BoundSlot0_1<void, std::string>(
      new MethodSlot1<MenuTest, void, std::string>(this, &MenuTest::show_message), message));
}

void MenuTest::show_message(std::string message) {
  message_label_->set_text(message);
}

}  // namespace widget_test
