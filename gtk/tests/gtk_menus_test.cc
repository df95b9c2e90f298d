// The menu classes: the bridged item class functions and their signals,
// menus opened and chosen from with the pointer, check and radio items,
// and the option menu's choice counted over the menu's choices.
#include <gtest/gtest.h>
#include <orva/gtk/check-menu-item-class.h>
#include <orva/gtk/item-class.h>
#include <orva/gtk/menu-bar-class.h>
#include <orva/gtk/menu-class.h>
#include <orva/gtk/menu-item-class.h>
#include <orva/gtk/menu-shell-class.h>
#include <orva/gtk/option-menu-class.h>
#include <orva/gtk/radio-menu-item-class.h>
#include <orva/gtk/separator-menu-item-class.h>
#include <orva/gtk/tearoff-menu-item-class.h>

#include <algorithm>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "gtk-test-env.h"
#include "toolkit-wrapping.h"
#include "lambda-slot.h"
#include "log-capture.h"
#include "pointer-click.h"
#include "x-input.h"

using namespace Orva;
using gtk_test::connect_lambda;
using gtk_test::pump_until;
using gtk_test::show_in_toplevel;
using gtk_test::unregistered_child_of;

namespace {

// Turns the floating reference of a new object into one the test holds: ref adds a reference and
// sink drops the floating one. The order matters, since sinking first would release the only
// reference. Each call needs one matching unref at the end of the test.
template <class T>
T* owned(T* object) {
  object->ref();
  object->sink();
  return object;
}

// Reads the text of the bin's direct child. A bin with no child, or with a child that is no label,
// gives "(no label)", so a failed comparison prints something readable.
std::string label_of(GtkWidget* bin) {
  GtkWidget* child = gtk_bin_get_child(GTK_BIN(bin));
  if (!child || !GTK_IS_LABEL(child)) return "(no label)";
  return gtk_label_get_text(GTK_LABEL(child));
}

// Records its hooks, and connects a slot to each of its signals that
// records too, so that one log shows both and their order.
class RecordingItem : public Gtk::CheckMenuItem {
 public:
  std::vector<std::string> log;
  // Each slot writes to the log of the item it is connected to. The prefixes "slot" and "hook"
  // tell a connected handler from an override, and their place in the log gives the order.
  explicit RecordingItem(const char* label) : Gtk::CheckMenuItem(label) {
    connect_lambda(sig_select(), [this] { log.push_back("slot select"); });
    connect_lambda(sig_deselect(), [this] { log.push_back("slot deselect"); });
    connect_lambda(sig_toggle(), [this] { log.push_back("slot toggle"); });
    connect_lambda(sig_activate(), [this] { log.push_back("slot activate"); });
    connect_lambda(sig_activate_item(), [this] { log.push_back("slot activate_item"); });
    connect_lambda(sig_toggled(), [this] { log.push_back("slot toggled"); });
  }

 protected:
  // The overrides only record and don't call the base class versions. The toolkit's own handling
  // goes on regardless: the logs expected further down still show a check item toggling when it is
  // activated.
  void on_select() override { log.push_back("hook select"); }
  void on_deselect() override { log.push_back("hook deselect"); }
  void on_toggle() override { log.push_back("hook toggle"); }
  void on_activate() override { log.push_back("hook activate"); }
  void on_activate_item() override { log.push_back("hook activate_item"); }
  void on_toggled() override { log.push_back("hook toggled"); }
};

// A menu bar with one item that opens `menu`, in a shown toplevel.
struct MenuBarWindow {
  Gtk::MenuBar* bar = new Gtk::MenuBar;
  Gtk::MenuItem* opener = new Gtk::MenuItem("Menu");
  GtkWidget* toplevel;
  // The bar and the opener are new floating widgets that pass to their containers, so nothing is
  // unreferenced by hand. The submenu is attached before the window is shown.
  explicit MenuBarWindow(Gtk::Menu* menu) {
    opener->set_submenu(menu);
    bar->append(opener);
    toplevel = show_in_toplevel(bar->gtk_widget(), 200, 40);
  }
  // Destroying the toplevel takes the bar and the opener with it, so a test must not use them once
  // this object has gone out of scope.
  ~MenuBarWindow() { gtk_widget_destroy(toplevel); }

  // Opens the menu with a click on the bar's item.
  void open() {
    // The ASSERT macros return from this method only. After a failure in here the calling test
    // still goes on with its next line.
    GtkWidget* menu = opener->submenu()->gtk_widget();
    ASSERT_TRUE(gtk_test::click_widget(opener->gtk_widget()));
    // Being mapped is not enough for a click on an item. A GTK widget starts with an allocation
    // one pixel high, so the wait that follows looks for a height above 1 before any item's
    // position is used.
    ASSERT_TRUE(pump_until([&] { return gtk_widget_get_mapped(menu) != FALSE; }));
    // Wait for the popup's first allocation.
    ASSERT_TRUE(pump_until([&] { return menu->allocation.height > 1; }));
    gtk_test::settle();
  }
  // Chooses `item` of the open menu with a click.
  void choose(Gtk::MenuItem* item) {
    // The menu has to be open already, as the item is found by its place on the screen. Waiting
    // until the menu is unmapped lets a test call open() again: a menu still closing would satisfy
    // that method's mapped check too early.
    ASSERT_TRUE(gtk_test::click_widget(item->gtk_widget()));
    ASSERT_TRUE(
        pump_until([&] { return !gtk_widget_get_mapped(opener->submenu()->gtk_widget()); }));
  }
};

}  // namespace

// Each case makes an object with the toolkit's own functions and names the C++ class its wrapper
// must have. The image item is expected as a plain MenuItem, so a toolkit class can be wrapped by
// the class of its parent type.
TEST(Menus, ToolkitMadeObjectsWrapToTheirClass) {
  struct Case {
    const char* what;
    // A function, not a finished object, so that each object is made inside the loop, under the
    // trace that names its case.
    std::function<GObject*()> make;
    const std::type_info& proxy_class;
  } cases[] = {
      {"GtkMenu", [] { return G_OBJECT(gtk_menu_new()); }, typeid(Gtk::Menu)},
      {"GtkMenuBar", [] { return G_OBJECT(gtk_menu_bar_new()); }, typeid(Gtk::MenuBar)},
      {"GtkMenuShell subclass",
       [] {
         // The type under GtkMenuShell is made just for this test. Its wrapper is expected to be
         // the private concrete class, as is that of the GtkItem subclass below.
         return G_OBJECT(
             g_object_new(unregistered_child_of(GTK_TYPE_MENU_SHELL, "TestMenuShell"), nullptr));
       },
       typeid(Gtk::Private::ConcreteMenuShell)},
      {"GtkItem subclass",
       [] {
         return G_OBJECT(g_object_new(unregistered_child_of(GTK_TYPE_ITEM, "TestItem"), nullptr));
       },
       typeid(Gtk::Private::ConcreteItem)},
      {"GtkMenuItem", [] { return G_OBJECT(gtk_menu_item_new_with_label("x")); },
       typeid(Gtk::MenuItem)},
      {"GtkImageMenuItem", [] { return G_OBJECT(gtk_image_menu_item_new()); },
       typeid(Gtk::MenuItem)},
      {"GtkCheckMenuItem", [] { return G_OBJECT(gtk_check_menu_item_new()); },
       typeid(Gtk::CheckMenuItem)},
      {"GtkRadioMenuItem", [] { return G_OBJECT(gtk_radio_menu_item_new(nullptr)); },
       typeid(Gtk::RadioMenuItem)},
      {"GtkTearoffMenuItem", [] { return G_OBJECT(gtk_tearoff_menu_item_new()); },
       typeid(Gtk::TearoffMenuItem)},
      {"GtkSeparatorMenuItem", [] { return G_OBJECT(gtk_separator_menu_item_new()); },
       typeid(Gtk::SeparatorMenuItem)},
      {"GtkOptionMenu", [] { return G_OBJECT(gtk_option_menu_new()); }, typeid(Gtk::OptionMenu)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gtk_test::expect_wraps_to(c.make(), c.proxy_class);
  }
}

// The opposite direction to the wrapping test: objects made from C++ must carry a type of their
// own, derived from the toolkit's type. Constructors with a label are tried with both a string
// literal and a std::string.
TEST(Menus, ConstructorsMakeTheProxyTypeOfTheirClass) {
  struct Case {
    std::function<Gtk::Widget*()> make;
    const char* type_name;
    GType toolkit_type;
    // Null when the constructor gets no text. The item must then have no child at all, not an
    // empty label.
    const char* label;
  } cases[] = {
      {[] { return new Gtk::Menu; }, "Orva_Gtk_Menu", GTK_TYPE_MENU, nullptr},
      {[] { return new Gtk::MenuBar; }, "Orva_Gtk_MenuBar", GTK_TYPE_MENU_BAR, nullptr},
      {[] { return new Gtk::MenuItem; }, "Orva_Gtk_MenuItem", GTK_TYPE_MENU_ITEM, nullptr},
      {[] { return new Gtk::MenuItem(std::string("Open")); }, "Orva_Gtk_MenuItem",
       GTK_TYPE_MENU_ITEM, "Open"},
      {[] { return new Gtk::CheckMenuItem("Bold"); }, "Orva_Gtk_CheckMenuItem",
       GTK_TYPE_CHECK_MENU_ITEM, "Bold"},
      {[] { return new Gtk::RadioMenuItem(std::string("One")); }, "Orva_Gtk_RadioMenuItem",
       GTK_TYPE_RADIO_MENU_ITEM, "One"},
      {[] { return new Gtk::TearoffMenuItem; }, "Orva_Gtk_TearoffMenuItem",
       GTK_TYPE_TEAROFF_MENU_ITEM, nullptr},
      {[] { return new Gtk::SeparatorMenuItem; }, "Orva_Gtk_SeparatorMenuItem",
       GTK_TYPE_SEPARATOR_MENU_ITEM, nullptr},
      {[] { return new Gtk::OptionMenu; }, "Orva_Gtk_OptionMenu", GTK_TYPE_OPTION_MENU, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.type_name);
    Gtk::Widget* widget = owned(c.make());
    // The name is compared exactly, while the check after it accepts derived types. Together they
    // show that the instance has the proxy type and that this type descends from the toolkit's.
    EXPECT_STREQ(G_OBJECT_TYPE_NAME(widget->g_object()), c.type_name);
    EXPECT_TRUE(G_TYPE_CHECK_INSTANCE_TYPE(widget->g_object(), c.toolkit_type));
    // Null for the menu and the menu bar, which are containers but not bins. Neither branch below
    // then has a child to check for them.
    Gtk::Bin* bin = dynamic_cast<Gtk::Bin*>(widget);
    if (c.label) {
      ASSERT_NE(bin, nullptr);
      EXPECT_EQ(label_of(widget->gtk_widget()), c.label);
      // Showing an item does not show its child, so a label left hidden would give a blank entry
      // in the menu.
      EXPECT_TRUE(gtk_widget_get_visible(gtk_bin_get_child(GTK_BIN(widget->gtk_widget()))));
      EXPECT_STREQ(G_OBJECT_TYPE_NAME(gtk_bin_get_child(GTK_BIN(widget->gtk_widget()))),
                   "Orva_Gtk_Label");
    } else if (bin && !GTK_IS_OPTION_MENU(widget->gtk_widget())) {
      EXPECT_EQ(bin->child(), nullptr);
    }
    widget->unref();
  }
}

// Each signal of the item classes: the hook runs, then the connected slot,
// once per emission.
TEST(Menus, ItemSignalsRunTheHookThenTheSlot) {
  // The whole log is compared, so a case also fails on an extra signal. In the activate cases the
  // toggled pair comes first, because the item changes its state before the activate hook is
  // reached.
  struct Case {
    const char* what;
    std::function<void(RecordingItem*)> act;
    std::vector<std::string> expected;
  } cases[] = {
      {"select", [](RecordingItem* i) { i->select(); }, {"hook select", "slot select"}},
      {"deselect", [](RecordingItem* i) { i->deselect(); }, {"hook deselect", "slot deselect"}},
      {"toggle", [](RecordingItem* i) { i->toggle(); }, {"hook toggle", "slot toggle"}},
      // The check item's activation toggles it.
      {"activate",
       [](RecordingItem* i) { i->activate(); },
       {"hook toggled", "slot toggled", "hook activate", "slot activate"}},
      {"activate through the interface",
       [](RecordingItem* i) { static_cast<Gtk::Activatable*>(i)->activate(); },
       {"hook toggled", "slot toggled", "hook activate", "slot activate"}},
      {"activate_item",
       [](RecordingItem* i) { g_signal_emit_by_name(i->g_object(), "activate-item"); },
       {"hook activate_item", "slot activate_item"}},
      // Setting the check item's state activates it, as the user would.
      {"toggled",
       [](RecordingItem* i) { i->set_active(true); },
       {"hook toggled", "slot toggled", "hook activate", "slot activate"}},
      {"no change, no toggled", [](RecordingItem* i) { i->set_active(false); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh, inactive item for each case. The last case depends on it: set_active(false) is
    // expected to log nothing, which holds only for an item that is not active yet.
    RecordingItem* item = owned(new RecordingItem("item"));
    c.act(item);
    EXPECT_EQ(item->log, c.expected);
    item->unref();
  }
}

TEST(Menus, ShellOperationsPlaceItemsInOrder) {
  // This menu is attached to no item and no window, so the test has to hold it itself.
  Gtk::Menu* menu = owned(new Gtk::Menu);
  Gtk::MenuItem* b = new Gtk::MenuItem("B");
  Gtk::MenuItem* a = new Gtk::MenuItem("A");
  Gtk::MenuItem* c = new Gtk::MenuItem("C");
  Gtk::MenuItem* between = new Gtk::MenuItem("AB");
  // The calls give B, then A B, then A B C. Inserting at position 1 puts the new item before B,
  // which makes A AB B C.
  menu->append(b);
  menu->prepend(a);
  menu->append(c);
  menu->insert(between, 1);
  std::vector<std::string> labels;
  // Reading the labels back through children() checks the order the container keeps, not the order
  // of the calls.
  for (Gtk::Widget* child : menu->children()) labels.push_back(label_of(child->gtk_widget()));
  EXPECT_EQ(labels, (std::vector<std::string>{"A", "AB", "B", "C"}));
  // A container took over each new item's floating reference.
  EXPECT_FALSE(a->floating());
  menu->unref();
}

TEST(Menus, SubmenuIsTheMenuGiven) {
  Gtk::MenuItem* item = owned(new Gtk::MenuItem("File"));
  EXPECT_EQ(item->submenu(), nullptr);
  Gtk::Menu* menu = new Gtk::Menu;
  item->set_submenu(menu);
  // Compares pointers: the item must hand back the same C++ object, not a second wrapper for the
  // same menu.
  EXPECT_EQ(item->submenu(), menu);
  // A null menu takes the submenu away. The test holds no reference of its own to the menu, so the
  // pointer is not used after this.
  item->set_submenu(nullptr);
  EXPECT_EQ(item->submenu(), nullptr);
  item->unref();
}

TEST(Menus, ClickOpensTheMenuAndChoosingActivatesOnceAndCloses) {
  Gtk::Menu* menu = new Gtk::Menu;
  // A check item serves as the choice because its log can tell one activation from two. The plain
  // item below it shows that the click reached no other entry.
  RecordingItem* open = new RecordingItem("Open");
  Gtk::MenuItem* quit = new Gtk::MenuItem("Quit");
  menu->append(open);
  menu->append(quit);
  int quits = 0;
  // The counter is captured by reference. It is declared before the window, so it is still there
  // when the window's destructor takes the menu down.
  connect_lambda(quit->sig_activate(), [&] { ++quits; });
  MenuBarWindow window(menu);
  // Showing the toplevel must not open the menu with it.
  EXPECT_FALSE(gtk_widget_get_mapped(menu->gtk_widget()));

  window.open();
  // The menu sits in a popup toplevel of its own, not in the window that holds the bar.
  EXPECT_TRUE(gtk_widget_get_visible(gtk_widget_get_toplevel(menu->gtk_widget())));
  EXPECT_TRUE(gtk_widget_get_mapped(quit->gtk_widget()));
  // Drops what was recorded up to now, so that the counts below cover the choice alone.
  open->log.clear();
  window.choose(open);
  // Leaves time for a second activation to arrive. Counting straight after the menu closes could
  // miss it.
  gtk_test::settle();
  int activations = 0;
  // The comparison is made first and adds 1 or 0, so this counts the matching lines.
  for (const std::string& line : open->log) activations += line == "hook activate";
  EXPECT_EQ(activations, 1);
  EXPECT_EQ(std::count(open->log.begin(), open->log.end(), "slot activate"), 1);
  EXPECT_EQ(quits, 0);
  EXPECT_FALSE(gtk_widget_get_mapped(menu->gtk_widget()));
}

TEST(Menus, CheckAndRadioItemsKeepTheirState) {
  Gtk::Menu* menu = new Gtk::Menu;
  Gtk::CheckMenuItem* check = new Gtk::CheckMenuItem("Check");
  Gtk::RadioMenuItem* first = new Gtk::RadioMenuItem("First");
  // The group can be taken from any member: the second item joins through the first, and the third
  // through the second.
  Gtk::RadioMenuItem* second = new Gtk::RadioMenuItem(first->group(), "Second");
  Gtk::RadioMenuItem* third = new Gtk::RadioMenuItem(second->group(), std::string("Third"));
  // The vector's type is written out because the four pointers have different classes, from which
  // a plain braced list could not deduce one.
  for (Gtk::MenuItem* item : std::vector<Gtk::MenuItem*>{check, first, second, third})
    menu->append(item);
  int toggles = 0;
  connect_lambda(check->sig_toggled(), [&] { ++toggles; });
  MenuBarWindow window(menu);

  EXPECT_FALSE(check->active());
  // The first item of the group is the active one before anything has been chosen.
  EXPECT_EQ(first->group().get_active(), first);

  // The steps build on each other, so their order matters. The check item goes on in the first
  // step, stays on while the third radio item is chosen, and goes off in the third step without
  // moving the radio choice.
  struct Step {
    Gtk::MenuItem* choose;
    bool check_active;
    Gtk::RadioMenuItem* radio_active;
  } steps[] = {
      {check, true, first},
      {third, true, third},
      {check, false, third},
      {second, false, second},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(label_of(step.choose->gtk_widget()));
    window.open();
    window.choose(step.choose);
    gtk_test::settle();
    EXPECT_EQ(check->active(), step.check_active);
    // Every member's group names the same active item.
    for (Gtk::RadioMenuItem* radio : {first, second, third}) {
      EXPECT_EQ(radio->group().get_active(), step.radio_active);
      EXPECT_EQ(radio->active(), radio == step.radio_active);
    }
  }
  // Two of the four steps choose the check item, and each must report one change. Choosing a radio
  // item must not add to the count.
  EXPECT_EQ(toggles, 2);
  // A group made without any item has no active member, and asking for it gives null.
  EXPECT_EQ(Gtk::RadioMenuItem::Group().get_active(), nullptr);
}

TEST(Menus, RadioItemsJoinWithSetGroup) {
  // Both items start alone: one is made without a group, the other with an empty group. Each
  // therefore has a list of its own, with one entry.
  Gtk::RadioMenuItem* a = owned(new Gtk::RadioMenuItem);
  Gtk::RadioMenuItem* b = owned(new Gtk::RadioMenuItem(Gtk::RadioMenuItem::Group()));
  EXPECT_EQ(g_slist_length(a->group().gtk_list()), 1u);
  // The list grows from one to two entries when seen from a, though the call was made on b, so
  // both share one group.
  b->set_group(a->group());
  EXPECT_EQ(g_slist_length(a->group().gtk_list()), 2u);
  // Within a shared group, turning one item on turns the other off.
  b->set_active(true);
  EXPECT_EQ(a->group().get_active(), b);
  EXPECT_FALSE(a->active());
  // The group is const here so that get_active() is also called on a const object.
  const Gtk::RadioMenuItem::Group group = b->group();
  EXPECT_EQ(group.get_active(), b);
  a->unref();
  b->unref();
}

TEST(Menus, SeparatorIsNotAChoice) {
  Gtk::Menu* menu = new Gtk::Menu;
  Gtk::MenuItem* above = new Gtk::MenuItem("Above");
  Gtk::SeparatorMenuItem* separator = new Gtk::SeparatorMenuItem;
  menu->append(above);
  menu->append(separator);
  menu->append(new Gtk::MenuItem("Below"));
  EXPECT_EQ(separator->child(), nullptr);
  MenuBarWindow window(menu);
  window.open();
  // The toolkit's struct is read directly, because its active_menu_item field shows which entry
  // the pointer has selected.
  GtkMenuShell* shell = GTK_MENU_SHELL(menu->gtk_widget());
  // The pointer on an item selects it; on the separator, nothing.
  ASSERT_TRUE(gtk_test::point_at(above->gtk_widget(), 5, 5, false));
  // An item has to be selected first. Null could also be the state the menu opened with, and then
  // the check on the separator would prove nothing.
  ASSERT_TRUE(pump_until([&] { return shell->active_menu_item == above->gtk_widget(); }));
  ASSERT_TRUE(gtk_test::point_at(separator->gtk_widget(), 5,
                                 separator->gtk_widget()->allocation.height / 2, false));
  // Waits only until the selection leaves the upper item. The next check then tells an empty
  // selection from a jump to the item below.
  ASSERT_TRUE(pump_until([&] { return shell->active_menu_item != above->gtk_widget(); }));
  EXPECT_EQ(shell->active_menu_item, nullptr);
  // Nothing was chosen, so the menu is still open and has to be closed before the window is
  // destroyed.
  gtk_menu_shell_deactivate(shell);
}

TEST(Menus, RightJustifiedItemSitsAtTheEndOfTheBar) {
  Gtk::MenuBar* bar = new Gtk::MenuBar;
  Gtk::MenuItem* file = new Gtk::MenuItem("File");
  Gtk::MenuItem* help = new Gtk::MenuItem("Help");
  bar->append(file);
  bar->append(help);
  GtkWidget* toplevel = show_in_toplevel(bar->gtk_widget(), 300, 40);
  // A pointer into the widget, so the waits below see each new allocation. The starting position
  // is copied, as it would otherwise change along with it.
  GtkAllocation* place = &help->gtk_widget()->allocation;
  const int left_x = place->x;
  // The window is 300 wide, so 150 is its middle: the item starts in the left half and must end up
  // in the right one.
  EXPECT_LT(left_x, 150);
  EXPECT_FALSE(help->right_justified());
  help->set_right_justified(true);
  // Repeating the call must leave the item justified, which a version that switched back and forth
  // would not do.
  help->set_right_justified(true);
  EXPECT_TRUE(help->right_justified());
  ASSERT_TRUE(pump_until([&] { return place->x != left_x; }));
  gtk_test::pump_pending();
  // Only the bar's border and shadow lie beyond it.
  EXPECT_GT(place->x + place->width, bar->gtk_widget()->allocation.width - 8);
  EXPECT_GT(place->x, 150);
  help->set_right_justified(false);
  EXPECT_FALSE(help->right_justified());
  // The item has to return to exactly the position it started from.
  EXPECT_TRUE(pump_until([&] { return place->x == left_x; }));
  gtk_widget_destroy(toplevel);
}

TEST(Menus, MenuBarShadowIsItsStyleProperty) {
  Gtk::MenuBar* plain = new Gtk::MenuBar;
  Gtk::MenuBar* flat = new Gtk::MenuBar;
  plain->append(new Gtk::MenuItem("Plain"));
  flat->append(new Gtk::MenuItem("Flat"));
  // Only this bar gets a shadow type. The other one is left alone to show what a new bar has.
  flat->set_shadow_type(Gtk::SHADOW_NONE);
  GtkWidget* box = gtk_vbox_new(FALSE, 0);
  // Packed without expanding, so that neither bar is stretched to fill the spare height of the
  // window.
  gtk_box_pack_start(GTK_BOX(box), plain->gtk_widget(), FALSE, FALSE, 0);
  gtk_box_pack_start(GTK_BOX(box), flat->gtk_widget(), FALSE, FALSE, 0);
  GtkWidget* toplevel = show_in_toplevel(box, 200, 60);
  EXPECT_EQ(plain->shadow_type(), Gtk::SHADOW_OUT);
  EXPECT_EQ(flat->shadow_type(), Gtk::SHADOW_NONE);

  // The shadow's line along the top edge is drawn on the plain bar only:
  // its top row differs from its middle, the flat bar's does not.
  auto top_and_middle = [](Gtk::MenuBar* bar) {
    GtkWidget* widget = bar->gtk_widget();
    GtkAllocation a = widget->allocation;
    // Copies a column one pixel wide, 60 pixels along and as tall as the bar. With no target
    // given, a new pixbuf is made, which has to be released below.
    GdkPixbuf* pixels = gdk_pixbuf_get_from_drawable(nullptr, widget->window, nullptr, a.x + 60,
                                                     a.y, 0, 0, 1, a.height);
    const guchar* data = gdk_pixbuf_get_pixels(pixels);
    const int stride = gdk_pixbuf_get_rowstride(pixels);
    // Rows can be padded, so the stride is used to step down. The first byte of row 0 is compared
    // with the first byte of row 2.
    std::pair<int, int> result{data[0], data[stride * 2]};
    g_object_unref(pixels);
    return result;
  };
  gtk_test::pump_until([&] { return gtk_widget_get_mapped(flat->gtk_widget()) != FALSE; });
  // Draws the pending updates now. Pixels read before that could still lack the bar's shadow.
  gdk_window_process_all_updates();
  auto plain_pixels = top_and_middle(plain);
  auto flat_pixels = top_and_middle(flat);
  EXPECT_NE(plain_pixels.first, plain_pixels.second);
  EXPECT_EQ(flat_pixels.first, flat_pixels.second);

  // Other modifications of the bar's style stay.
  GdkColor red = {0, 0xffff, 0, 0};
  gtk_widget_modify_bg(flat->gtk_widget(), GTK_STATE_NORMAL, &red);
  // The colour is set first and the shadow changed afterwards, so a shadow change that replaced
  // the whole style would lose the red.
  flat->set_shadow_type(Gtk::SHADOW_ETCHED_IN);
  EXPECT_EQ(flat->shadow_type(), Gtk::SHADOW_ETCHED_IN);
  EXPECT_EQ(flat->gtk_widget()->style->bg[GTK_STATE_NORMAL].red, 0xffff);
  gtk_widget_destroy(toplevel);
}

TEST(Menus, OptionMenuCountsChoicesNotSeparators) {
  Gtk::Menu* menu = new Gtk::Menu;
  Gtk::MenuItem* a = new Gtk::MenuItem("A");
  Gtk::MenuItem* b = new Gtk::MenuItem("B");
  menu->append(new Gtk::TearoffMenuItem);
  menu->append(a);
  menu->append(new Gtk::SeparatorMenuItem);
  menu->append(b);
  Gtk::OptionMenu* option = owned(new Gtk::OptionMenu(menu));
  EXPECT_EQ(option->menu(), menu);

  // The option menu's history counts only what can be chosen, while the toolkit counts every
  // child. The tearoff item is 0 there, A is 1, the separator 2 and B 3, so B is choice 1 here and
  // child 3 in the toolkit.
  struct Case {
    const char* what;
    std::function<void()> act;
    int history;
    int toolkit_history;
    Gtk::MenuItem* active;
    const char* shown;
  } cases[] = {
      {"set_active(B)", [&] { option->set_active(b); }, 1, 3, b, "B"},
      {"set_history(0)", [&] { option->set_history(0); }, 0, 1, a, "A"},
      {"set_history(1)", [&] { option->set_history(1); }, 1, 3, b, "B"},
      {"out of range", [&] { option->set_history(2); }, 1, 3, b, "B"},
      {"set_active(A)", [&] { option->set_active(a); }, 0, 1, a, "A"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // All cases act on the same option menu. The one out of range asks for choice 2 where only 0
    // and 1 exist, and expects B to stay from the case before it.
    c.act();
    EXPECT_EQ(option->history(), c.history);
    EXPECT_EQ(gtk_option_menu_get_history(option->gtk_option_menu()), c.toolkit_history);
    EXPECT_EQ(option->active(), c.active);
    // The option menu shows the chosen item's label.
    EXPECT_EQ(label_of(option->gtk_widget()), c.shown);
  }
  // Without a menu there is no choice left: the pointers are null and the history is -1.
  option->remove_menu();
  EXPECT_EQ(option->menu(), nullptr);
  EXPECT_EQ(option->active(), nullptr);
  EXPECT_EQ(option->history(), -1);
  option->unref();
}

TEST(Menus, OptionMenuSetActiveRefusesWhatItCannotShow) {
  Gtk::OptionMenu* option = owned(new Gtk::OptionMenu);
  // Never put into a menu, so the test keeps it alive itself, and every case can use it.
  Gtk::MenuItem* stranger = owned(new Gtk::MenuItem("Elsewhere"));
  struct Case {
    const char* what;
    // The case without a menu has to come first, since the option menu is kept from case to case
    // and a menu once set is not taken away.
    bool with_menu;
    Gtk::MenuItem* item;
    GLogLevelFlags level;
    std::string message;
  } cases[] = {
      {"no menu", false, stranger, G_LOG_LEVEL_WARNING,
       "No menu in the option menu, can't call set_active"},
      {"null item", true, nullptr, G_LOG_LEVEL_CRITICAL, "assertion `menu_item != 0' failed"},
      {"item of another menu", true, stranger, G_LOG_LEVEL_WARNING,
       "MenuItem not found in option menu; set_active failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.with_menu) {
      Gtk::Menu* menu = new Gtk::Menu;
      menu->append(new Gtk::MenuItem("Only"));
      option->set_menu(menu);
      option->set_history(0);
    }
    // Read after the set-up, so the check at the end shows that the refused call left the choice
    // alone.
    const int before = option->history();
    // Starts after the menu has been set, so only messages from set_active are counted. Exactly
    // one is expected, and its text need only contain the given words.
    testing_support::LogCapture log("Orva::Gtk");
    option->set_active(c.item);
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, c.level);
    EXPECT_NE(log.entries()[0].message.find(c.message), std::string::npos)
        << log.entries()[0].message;
    EXPECT_EQ(option->history(), before);
  }
  stranger->unref();
  option->unref();
}

TEST(Menus, OptionMenuChoiceMadeWithThePointer) {
  Gtk::Menu* menu = new Gtk::Menu;
  Gtk::MenuItem* a = new Gtk::MenuItem("A");
  Gtk::MenuItem* b = new Gtk::MenuItem("B");
  menu->append(a);
  menu->append(new Gtk::SeparatorMenuItem);
  menu->append(b);
  // Not held by the test: the toplevel takes it over, and destroying that window ends it.
  Gtk::OptionMenu* option = new Gtk::OptionMenu(menu);
  GtkWidget* toplevel = show_in_toplevel(option->gtk_widget(), 120, 40);
  // The first item is the choice from the start, without any call to set it.
  EXPECT_EQ(option->history(), 0);
  EXPECT_EQ(label_of(option->gtk_widget()), "A");

  ASSERT_TRUE(gtk_test::click_widget(option->gtk_widget()));
  ASSERT_TRUE(pump_until([&] { return gtk_widget_get_mapped(b->gtk_widget()) != FALSE; }));
  gtk_test::settle();
  ASSERT_TRUE(gtk_test::click_widget(b->gtk_widget()));
  // The separator is skipped here too: B is the third child of the menu but choice 1.
  ASSERT_TRUE(pump_until([&] { return option->history() == 1; }));
  EXPECT_EQ(option->active(), b);
  EXPECT_EQ(label_of(option->gtk_widget()), "B");
  // The popup has to be gone before the window that opened it is destroyed.
  ASSERT_TRUE(pump_until([&] { return !gtk_widget_get_mapped(menu->gtk_widget()); }));
  gtk_widget_destroy(toplevel);
}
