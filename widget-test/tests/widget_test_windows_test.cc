// Each test window of the widget-test program doing what it is for, under
// real pointer and keyboard input; results are read back from the screen
// and from the program's standard output.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "program-fixture.h"
#include "screen.h"
#include "session.h"
#include "x-input.h"
#include "x-tree.h"

using namespace e2e;

namespace {

// The band of `window` between two heights given in root coordinates.
x_tree::Box band(const x_tree::Box& window, int top, int bottom) {
  x_tree::Box box = window;
  box.y = top;
  box.height = bottom - top;
  return box;
}

x_tree::Box below(const x_tree::Box& window, const x_tree::Box& upper, const x_tree::Box& lower) {
  return band(window, upper.y + upper.height, lower.y);
}

void click(const x_tree::Box& box) {
  click_at(box.centre_x(), box.centre_y());
}

// Buttons are one line of text high; a vertical scale is many.
bool is_vertical_scale(const x_tree::Box& box) {
  return box.height > 80;
}

// The window's buttons in reading order: its input windows but for the
// vertical scales'.
std::vector<x_tree::Box> buttons_of(const x_tree::Box& window) {
  std::vector<x_tree::Box> out;
  for (const x_tree::Box& box : x_tree::input_windows(window.id))
    if (!is_vertical_scale(box)) out.push_back(box);
  return out;
}

// The connection display's status label, above its Disconnect button.
x_tree::Box status_label(const x_tree::Box& window, const x_tree::Box& disconnect) {
  x_tree::Box box = band(window, window.y, disconnect.y);
  box.x = disconnect.x;
  box.width = disconnect.width;
  return box;
}

// The pop-up (a menu or a tip) that appeared over the program's windows.
x_tree::Box popup() {
  x_tree::Box found;
  eventually([&] {
    for (const x_tree::Box& box : x_tree::viewable_toplevels())
      if (box.override_redirect) found = box;
    return found.id != 0;
  });
  return found;
}

// Item `index` of a pop-up menu of `count` items of the same height.
void choose(const x_tree::Box& menu, int index, int count) {
  click_at(menu.centre_x(), menu.y + (2 * index + 1) * menu.height / (2 * count));
}

class Windows : public Program {
 protected:
  bool changes(const x_tree::Box& area, const Image& from) {
    return eventually([&] { return difference(session_.settled(area).get(), from.get()) > 0.001; });
  }
  bool comes_back(const x_tree::Box& area, const Image& to) {
    return eventually([&] { return difference(session_.settled(area).get(), to.get()) < 0.001; });
  }
  // Whether the area keeps its picture for `milliseconds`: how a stopped
  // source shows.
  bool still_for(const x_tree::Box& area, int milliseconds) {
    Image first = capture(area);
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return difference(capture(area).get(), first.get()) == 0.0;
  }
  void type_into(const x_tree::Box& window, const x_tree::Box& entry, const std::string& text) {
    focus(window.id);
    click(entry);
    keys({"ctrl+a"});
    xdotool({"type", "--delay", "20", text});
  }
};

TEST_F(Windows, CheckButtonsToggleTheirLabels) {
  x_tree::Box window = open("Gtk::CheckButton");
  Image inactive = button_image(window, 0);
  Image second_before = button_image(window, 1);
  const x_tree::Box button = x_tree::input_windows(window.id).at(0);
  auto click_and_wait_for_change = [&] {
    Image before = session_.settled(button);
    click_at(button.centre_x(), button.centre_y());
    return eventually(
        [&] { return difference(session_.settled(button).get(), before.get()) > 0.01; });
  };
  // Active, inactive, active again: after the first click the button also
  // shows the keyboard focus, so the later looks are compared with it.
  ASSERT_TRUE(click_and_wait_for_change());
  Image active = session_.settled(button);
  EXPECT_GT(difference(active.get(), inactive.get()), 0.01);
  ASSERT_TRUE(click_and_wait_for_change());
  ASSERT_TRUE(click_and_wait_for_change());
  EXPECT_EQ(difference(session_.settled(button).get(), active.get()), 0.0);
  // Only the clicked one changed.
  EXPECT_EQ(difference(button_image(window, 1).get(), second_before.get()), 0.0);
}

TEST_F(Windows, ChoosingARadioButtonReleasesTheActiveOne) {
  x_tree::Box window = open("Gtk::RadioButton");
  Image first_active = button_image(window, 0);
  Image second_inactive = button_image(window, 1);
  Image third_inactive = button_image(window, 2);
  // The first shows "Active" and the others "Inactive": the first differs.
  EXPECT_GT(difference(first_active.get(), second_inactive.get()), 0.01);
  auto second = x_tree::input_windows(window.id).at(1);
  click_at(second.centre_x(), second.centre_y());
  EXPECT_TRUE(eventually([&] {
    return difference(button_image(window, 1).get(), second_inactive.get()) > 0.01 &&
           difference(button_image(window, 0).get(), first_active.get()) > 0.01;
  }));
  EXPECT_EQ(difference(button_image(window, 2).get(), third_inactive.get()), 0.0);
}

TEST_F(Windows, PanedHandleFollowsTheDrag) {
  x_tree::Box window = open("Gtk::Paned");
  auto handles = [&] {
    std::vector<x_tree::Box> out;
    for (const x_tree::Box& box : x_tree::input_windows(window.id))
      if (box.width < 12 && box.height > 3 * box.width) out.push_back(box);
    return out;
  };
  ASSERT_EQ(handles().size(), 1u) << "one upright handle: the horizontal pane's";
  const x_tree::Box before = handles()[0];
  drag(before.centre_x(), before.centre_y(), before.centre_x() - 40, before.centre_y());
  EXPECT_TRUE(eventually([&] {
    std::vector<x_tree::Box> now = handles();
    return now.size() == 1 && std::abs(now[0].x - (before.x - 40)) <= 2;
  }));
}

TEST_F(Windows, ProgressBarsAdvanceOnTheirTimeouts) {
  x_tree::Box window = open("Gtk::ProgressBar");
  x_tree::Box bars = window;
  bars.height = window.height / 2;  // the bars stand above the separator
  Image first = capture(bars);
  EXPECT_TRUE(eventually([&] { return difference(capture(bars).get(), first.get()) > 0.001; }));
  // Closing the window stops its timeouts with it.
  EXPECT_TRUE(session_.close_with_button(window));
}

TEST_F(Windows, TooltipGroupsSwitchOffAndOn) {
  x_tree::Box window = open("Gtk::Tooltips");
  // Two toggles in a row, four group-1 buttons, four group-2 buttons, Close.
  std::vector<x_tree::Box> buttons = x_tree::input_windows(window.id);
  ASSERT_EQ(buttons.size(), 11u);
  const x_tree::Box toggle1 = buttons[0], group1 = buttons[2], group2 = buttons[6];
  auto tip_shows_over = [&](const x_tree::Box& target, double seconds) {
    pointer_to(window.x + 1, window.y + window.height - 1);
    const bool hidden = eventually([&] {
      for (const x_tree::Box& box : x_tree::viewable_toplevels())
        if (box.override_redirect) return false;
      return true;
    });
    pointer_to(target.centre_x(), target.centre_y());
    return hidden && eventually(
        [&] {
          for (const x_tree::Box& box : x_tree::viewable_toplevels())
            if (box.override_redirect) return true;
          return false;
        },
        seconds);
  };
  EXPECT_TRUE(tip_shows_over(group1, 10));
  Image enabled_label = button_image(window, 0);
  click_at(toggle1.centre_x(), toggle1.centre_y());
  EXPECT_TRUE(eventually([&] {
    return difference(button_image(window, 0).get(), enabled_label.get()) > 0.01;
  })) << "the toggle's label did not change";
  EXPECT_TRUE(tip_shows_over(group2, 10)) << "group 2 keeps its tips";
  EXPECT_FALSE(tip_shows_over(group1, 3)) << "group 1's tips are off";
  click_at(toggle1.centre_x(), toggle1.centre_y());
  EXPECT_TRUE(tip_shows_over(group1, 10)) << "group 1's tips are back on";
}

TEST_F(Windows, LabelFollowsItsEntryAndDigitsStayOut) {
  x_tree::Box window = open("Gtk::Entry");
  std::vector<x_tree::Box> entries = x_tree::drawing_children(window.id);
  ASSERT_EQ(entries.size(), 5u);
  const x_tree::Box label = below(window, entries[2], entries[3]);
  Image start = session_.settled(label);

  // Each keystroke shows in the label at once; taking them back restores it.
  focus(window.id);
  click(entries[3]);
  // At the start: the label is wider than the window, so its end is cut.
  keys({"Home", "X"});
  EXPECT_TRUE(changes(label, start));
  Image with_x = session_.settled(label);
  keys({"BackSpace"});
  EXPECT_TRUE(changes(label, with_x));
  keys({"X"});
  EXPECT_TRUE(comes_back(label, with_x));

  // The digit-refusing entry: typing letters and digits mixed gives what
  // typing the letters alone gives.
  type_into(window, entries[4], "abc");
  Image letters = session_.settled(entries[4]);
  type_into(window, entries[4], "a1b2c3");
  EXPECT_TRUE(comes_back(entries[4], letters));
  keys({"End"});
  xdotool({"type", "--delay", "20", "42"});
  EXPECT_TRUE(comes_back(entries[4], letters));
  xdotool({"type", "--delay", "20", "d"});
  EXPECT_TRUE(changes(entries[4], letters));
}

TEST_F(Windows, PastedDigitsStayOutAndTheLettersKeepTheirOrder) {
  x_tree::Box window = open("Gtk::Entry");
  std::vector<x_tree::Box> entries = x_tree::drawing_children(window.id);
  ASSERT_EQ(entries.size(), 5u);
  const x_tree::Box alpha = entries[4];
  type_into(window, alpha, "xyz");
  Image letters = session_.settled(alpha);
  GtkClipboard* clipboard = gtk_clipboard_get(GDK_SELECTION_CLIPBOARD);
  // This process owns the clipboard: it answers the program's request
  // while it waits.
  auto paste_shows = [&](const char* text, const Image& expected) {
    gtk_clipboard_set_text(clipboard, text, -1);
    keys({"ctrl+v"});
    return eventually([&] {
      while (g_main_context_iteration(nullptr, FALSE)) {
      }
      return difference(capture(alpha).get(), expected.get()) < 0.001;
    });
  };
  // Replacing the text with a paste of letters and digits mixed.
  type_into(window, alpha, "");
  EXPECT_TRUE(paste_shows("x1y2z3", letters));
  // Digits alone insert nothing: with the clipboard served for a while, the
  // entry still shows the letters.
  keys({"End"});
  gtk_clipboard_set_text(clipboard, "123", -1);
  keys({"ctrl+v"});
  EXPECT_FALSE(eventually(
      [&] {
        while (g_main_context_iteration(nullptr, FALSE)) {
        }
        return difference(capture(alpha).get(), letters.get()) > 0.001;
      },
      1.0));
}

TEST_F(Windows, ScalesShareTheEntrysValueAndFollowThePointer) {
  x_tree::Box window = open("Gtk::Scale");
  std::vector<x_tree::Box> scales = x_tree::input_windows(window.id);
  ASSERT_EQ(scales.size(), 7u);  // six scales, then Close
  x_tree::Box entry = x_tree::drawing_children(window.id).at(0);
  std::vector<Image> start;
  for (int i = 0; i < 6; ++i) start.push_back(session_.settled(scales[i]));

  type_into(window, entry, "50");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(changes(scales[i], start[i])) << "scale " << i;
  EXPECT_EQ(difference(session_.settled(scales[5]).get(), start[5].get()), 0.0);
  // Text that is not a number sets 0.
  type_into(window, entry, "abc");
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(comes_back(scales[i], start[i])) << "scale " << i;

  // Dragging the first scale's slider moves the others on its adjustment
  // and leaves the last one, on its own range, alone.
  const x_tree::Box& first = scales[0];
  drag(first.x + 8, first.centre_y(), first.x + first.width / 2, first.centre_y());
  EXPECT_TRUE(changes(scales[1], start[1]));
  EXPECT_EQ(difference(session_.settled(scales[5]).get(), start[5].get()), 0.0);
}

TEST_F(Windows, MenuItemsWriteTheirMessages) {
  x_tree::Box window = open("Gtk::Menu");
  x_tree::Box menu_bar = x_tree::drawing_children(window.id).at(0);
  // The bar's six items, the option menu and Close.
  std::vector<x_tree::Box> inputs = x_tree::input_windows(window.id);
  ASSERT_EQ(inputs.size(), 8u);
  x_tree::Box option_menu = inputs[6];
  const x_tree::Box label = below(window, menu_bar, option_menu);
  Image start = session_.settled(label);

  // "Foo" opens its menu and reports its own activation.
  click(inputs[0]);
  x_tree::Box foo_menu = popup();
  ASSERT_NE(foo_menu.id, 0u);
  EXPECT_TRUE(changes(label, start));
  Image foo_activated = session_.settled(label);
  choose(foo_menu, 0, 2);  // "Bar"
  EXPECT_TRUE(eventually([&] { return session_.refreshed(foo_menu).id == 0; }));
  EXPECT_TRUE(changes(label, foo_activated));
  Image bar_activated = session_.settled(label);

  // The option menu shows "Boom"; choosing "Baz" shows it there and in the
  // label.
  Image boom = session_.settled(option_menu);
  click(option_menu);
  x_tree::Box options = popup();
  ASSERT_NE(options.id, 0u);
  choose(options, 1, 3);
  EXPECT_TRUE(changes(option_menu, boom));
  EXPECT_TRUE(changes(label, bar_activated));
  EXPECT_TRUE(eventually([&] { return session_.refreshed(options).id == 0; }));

  // Choosing "Radio 2" takes the group's mark off "Radio 1": its row looks
  // different when the menu opens again.
  click(inputs[4]);
  x_tree::Box radios = popup();
  ASSERT_NE(radios.id, 0u);
  const x_tree::Box radio1_row = band(radios, radios.y, radios.y + radios.height / 5);
  Image first_marked = session_.settled(radio1_row);
  choose(radios, 1, 5);  // Radio 1, Radio 2, Radio 3, a separator, Radio 4
  EXPECT_TRUE(eventually([&] { return session_.refreshed(radios).id == 0; }));
  click(inputs[4]);
  radios = popup();
  ASSERT_NE(radios.id, 0u);
  EXPECT_GT(difference(session_.settled(radio1_row).get(), first_marked.get()), 0.001);
  keys({"Escape", "Escape"});
}

TEST_F(Windows, StatusbarPushesTheEntryAndPops) {
  x_tree::Box window = open("Gtk::Statusbar");
  std::vector<x_tree::Box> buttons = buttons_of(window);
  ASSERT_GE(buttons.size(), 3u);  // Push, Pop, ..., Close
  const x_tree::Box push = buttons[0], pop = buttons[1], close = buttons.back();
  const x_tree::Box status = band(window, push.y + push.height + 5, close.y - 12);
  Image first = session_.settled(status);
  click(pop);
  EXPECT_TRUE(changes(status, first)) << "the first message stays after its pop";
  Image empty = session_.settled(status);
  click(push);
  EXPECT_TRUE(changes(status, empty)) << "the entry's text is not shown";
  click(pop);
  EXPECT_TRUE(comes_back(status, empty));
}

TEST_F(Windows, ResourceStylesPaintGreen) {
  const unsigned int green = 0x008000;
  x_tree::Box window = open("Gtk::RcStyle");
  std::vector<x_tree::Box> buttons = x_tree::input_windows(window.id);
  ASSERT_EQ(buttons.size(), 6u);
  auto green_share = [&](const x_tree::Box& box) {
    Image image = session_.settled(box);
    return static_cast<double>(pixels_of_colour(image.get(), green)) / (box.width * box.height);
  };
  pointer_to(window.x + window.width + 20, window.y + 5);
  EXPECT_GT(green_share(buttons[0]), 0.5) << "normal background";
  EXPECT_LT(green_share(buttons[1]), 0.01) << "prelight background while not under the pointer";
  EXPECT_GT(green_share(buttons[2]), 0.0) << "normal foreground: the label's text";
  EXPECT_LT(green_share(buttons[2]), 0.2);
  EXPECT_EQ(green_share(buttons[3]), 0.0);
  pointer_to(buttons[1].centre_x(), buttons[1].centre_y());
  EXPECT_TRUE(eventually([&] { return green_share(buttons[1]) > 0.5; }))
      << "prelight background under the pointer";
}

TEST_F(Windows, DropPrintsTheDataAndAMoveDeletesIt) {
  x_tree::Box window = open("Drag and Drop");
  std::vector<x_tree::Box> buttons = x_tree::input_windows(window.id);
  ASSERT_EQ(buttons.size(), 3u);  // source, target, Close
  const x_tree::Box source = buttons[0], target = buttons[1];
  const std::string sizes = session_.program().output();

  // Hovering over the target without dropping: its status label shows
  // drag_motion, then drag_leave once the pointer is back on the source,
  // where the drag ends with nothing dropped.
  const x_tree::Box target_status = below(window, source, target);
  Image before = session_.settled(target_status);
  auto move_in_steps = [](const x_tree::Box& from, const x_tree::Box& to) {
    for (int i = 1; i <= 8; ++i)
      pointer_to(from.centre_x() + (to.centre_x() - from.centre_x()) * i / 8,
                 from.centre_y() + (to.centre_y() - from.centre_y()) * i / 8);
  };
  pointer_to(source.centre_x(), source.centre_y());
  xdotool({"mousedown", "1"});
  move_in_steps(source, target);
  EXPECT_TRUE(changes(target_status, before));
  Image motion = session_.settled(target_status);
  move_in_steps(target, source);
  EXPECT_TRUE(changes(target_status, motion));
  EXPECT_GT(difference(session_.settled(target_status).get(), before.get()), 0.001);
  xdotool({"mouseup", "1"});
  EXPECT_EQ(session_.program().output(), sizes);

  drag(source.centre_x(), source.centre_y(), target.centre_x(), target.centre_y());
  EXPECT_TRUE(eventually([&] {
    return session_.program().output() == sizes + "Drop data: Drag data string\n";
  })) << session_.program().output();

  // With Shift held the drag is a move: the source deletes its copy.
  xdotool({"keydown", "shift"});
  drag(source.centre_x(), source.centre_y(), target.centre_x(), target.centre_y());
  xdotool({"keyup", "shift"});
  EXPECT_TRUE(eventually([&] {
    return session_.program().output() == sizes + "Drop data: Drag data string\n" +
                                              "Drop data: Drag data string\n" +
                                              "Drag data delete received\n";
  })) << session_.program().output();
}

TEST_F(Windows, TimeoutBlocksUnblocksAndDisconnects) {
  x_tree::Box window = open("Timeouts");
  std::vector<x_tree::Box> inputs = x_tree::input_windows(window.id);
  std::vector<x_tree::Box> buttons = buttons_of(window);
  ASSERT_EQ(buttons.size(), 5u);  // Disconnect, Block, Unblock, Connect, Close
  const x_tree::Box disconnect = buttons[0], block = buttons[1], unblock = buttons[2],
                    connect = buttons[3];
  x_tree::Box scale;
  for (const x_tree::Box& box : inputs)
    if (is_vertical_scale(box)) scale = box;
  ASSERT_NE(scale.id, 0u);
  x_tree::Box count_label = below(window, disconnect, block);
  count_label.x = disconnect.x;
  count_label.width = disconnect.width;
  Image count_zero = session_.settled(count_label);

  click(connect);
  Image start = session_.settled(scale);
  EXPECT_TRUE(changes(scale, start)) << "the timeout moves the scale";
  click(block);
  EXPECT_TRUE(changes(count_label, count_zero));
  Image once = session_.settled(count_label);
  EXPECT_TRUE(still_for(scale, 700)) << "blocked";
  click(block);
  EXPECT_TRUE(changes(count_label, once));
  click(unblock);
  EXPECT_TRUE(comes_back(count_label, once)) << "Blocked 1 times";
  EXPECT_TRUE(still_for(scale, 700)) << "still blocked once";
  click(unblock);
  EXPECT_TRUE(comes_back(count_label, count_zero));
  Image resumed = session_.settled(scale);
  EXPECT_TRUE(changes(scale, resumed)) << "running again";
  Image connected = session_.settled(status_label(window, disconnect));
  click(disconnect);
  EXPECT_TRUE(changes(status_label(window, disconnect), connected));
  session_.settled(scale);
  EXPECT_TRUE(still_for(scale, 700)) << "disconnected";
}

TEST_F(Windows, IdlePriorityIsKeptWithinTheIdleRange) {
  x_tree::Box window = open("Idles");
  std::vector<x_tree::Box> buttons = buttons_of(window);
  ASSERT_EQ(buttons.size(), 5u);
  const x_tree::Box disconnect = buttons[0], connect = buttons[3];
  x_tree::Box entry = x_tree::drawing_children(window.id).at(0);
  Image shows_200 = session_.settled(entry);
  x_tree::Box scale;
  for (const x_tree::Box& box : x_tree::input_windows(window.id))
    if (is_vertical_scale(box)) scale = box;

  // 50 is below the idle priorities: it is shown back as 200.
  type_into(window, entry, "50");
  EXPECT_TRUE(changes(entry, shows_200));
  click(connect);
  EXPECT_TRUE(comes_back(entry, shows_200));
  Image start = session_.settled(scale);
  EXPECT_TRUE(changes(scale, start)) << "the idle function moves the scale";
  // 1000 becomes 300, not 200.
  type_into(window, entry, "1000");
  Image typed_1000 = session_.settled(entry);
  click(connect);
  EXPECT_TRUE(changes(entry, typed_1000));
  Image shows_300 = session_.settled(entry);
  EXPECT_GT(difference(shows_300.get(), shows_200.get()), 0.005);
  type_into(window, entry, "300");
  click(connect);
  EXPECT_TRUE(comes_back(entry, shows_300));
  Image connected = session_.settled(status_label(window, disconnect));
  click(disconnect);
  EXPECT_TRUE(changes(status_label(window, disconnect), connected));
  session_.settled(scale);
  EXPECT_TRUE(still_for(scale, 300));
}

}  // namespace
