// The widget-test program driven as a user would drive it: real pointer and
// keyboard input through xdotool on the test's own X server, results read
// back from the screen, the X window tree and the program's output.
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <orva/base/object.h>
#include <orva/gtk/widget.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program-run.h"
#include "screen.h"
#include "session.h"
#include "x-input.h"
#include "x-tree.h"

namespace e2e {

const std::vector<std::string> kTestButtons = {
    "Gtk::CheckButton", "Gtk::Entry",      "Gtk::Label",       "Gtk::Menu",
    "Gtk::OptionMenu",  "Gtk::Paned",      "Gtk::ProgressBar", "Gtk::RadioButton",
    "Gtk::RcStyle",     "Gtk::Scale",      "Gtk::Statusbar",   "Gtk::Tooltips",
    "Drag and Drop",    "Idles",           "Timeouts",
};

}  // namespace e2e

using namespace e2e;

namespace {

class DisplayEnvironment : public testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(gdk_init_check(nullptr, nullptr)); }
};

testing::Environment* const display_environment =
    testing::AddGlobalTestEnvironment(new DisplayEnvironment);

std::size_t index_of(const std::string& label) {
  return std::find(kTestButtons.begin(), kTestButtons.end(), label) - kTestButtons.begin();
}

// Each test drives a program of its own and ends it through the main
// window's close request; the program must then exit with status 0 having
// logged nothing.
class Program : public testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(session_.ready()) << session_.program().errors(); }

  void TearDown() override {
    if (!session_.ready()) return;
    int status = -1;
    if (session_.refreshed(session_.main_window()).id)
      x_tree::send_close_request(session_.main_window().id);
    EXPECT_TRUE(session_.program().wait_exit(&status));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(session_.program().errors(), "");
  }

  x_tree::Box open(const std::string& label) {
    x_tree::Box window = session_.open_by_click(index_of(label));
    EXPECT_NE(window.id, 0u) << label;
    return window;
  }

  // The screen under one of the window's buttons (its input window).
  Image button_image(const x_tree::Box& window, std::size_t index) {
    return session_.settled(x_tree::input_windows(window.id).at(index));
  }

  Session session_;
};

TEST_F(Program, PrintsTheSizesAndShowsItsMainWindow) {
  const std::string expected = "Orva::Object uses this many bytes: " +
                               std::to_string(sizeof(Orva::Object)) +
                               "\nOrva::Gtk::Widget uses this many: " +
                               std::to_string(sizeof(Orva::Gtk::Widget)) + "\n";
  EXPECT_EQ(session_.program().output(), expected);
  // The test buttons and Close, each with a window of its own.
  EXPECT_EQ(session_.main_buttons().size(), kTestButtons.size() + 1);
  EXPECT_EQ(x_tree::title(session_.main_window().id), kMainTitle);
}

TEST_F(Program, MainWindowIsThreeHundredHighAndItsListScrollsVertically) {
  // A program of its own whose window keeps the size it asked for.
  ProgramRun run(WIDGET_TEST_PROGRAM);
  x_tree::Box main;
  ASSERT_TRUE(eventually([&] {
    for (const x_tree::Box& box : x_tree::viewable_toplevels())
      if (box.id != session_.main_window().id && x_tree::title(box.id) == kMainTitle) main = box;
    return main.id != 0;
  }));
  EXPECT_EQ(main.height, 300);
  // No horizontal scroll bar (a wide range with an input window of its own).
  std::vector<x_tree::Box> inputs = x_tree::input_windows(main.id);
  const bool horizontal_bar = std::any_of(inputs.begin(), inputs.end(), [](const x_tree::Box& b) {
    return b.width > 3 * b.height && b.height < 20;
  });
  EXPECT_FALSE(horizontal_bar);
  x_tree::send_close_request(main.id);
  int status = -1;
  EXPECT_TRUE(run.wait_exit(&status));
  EXPECT_EQ(status, 0);
}

TEST_F(Program, EveryTestButtonOpensItsWindowByKeyboardAndByClick) {
  // Tab and Space first: the focus starts on the first button, each Tab
  // moves it on to the next, and closing a test window leaves the main
  // window's focus where it was.
  std::vector<x_tree::Box> typed;
  for (std::size_t i = 0; i < kTestButtons.size(); ++i) {
    SCOPED_TRACE(kTestButtons[i]);
    typed.push_back(session_.open_by_keyboard(/*move_on=*/i > 0));
    ASSERT_NE(typed.back().id, 0u);
    EXPECT_TRUE(session_.close_with_button(typed.back()));
  }
  for (std::size_t i = 0; i < kTestButtons.size(); ++i) {
    SCOPED_TRACE(kTestButtons[i]);
    x_tree::Box clicked = session_.open_by_click(i);
    ASSERT_NE(clicked.id, 0u);
    // The same kind of window as the keyboard opened.
    EXPECT_EQ(clicked.width, typed[i].width);
    EXPECT_EQ(clicked.height, typed[i].height);
    EXPECT_TRUE(session_.close_with_button(clicked));
  }
  EXPECT_EQ(session_.windows().size(), 1u);
}

TEST_F(Program, ClosingATestWindowKeepsTheOthers) {
  x_tree::Box first = open("Gtk::Label");
  x_tree::Box second = open("Gtk::Label");
  // The second lies on top of the first.
  EXPECT_TRUE(session_.close_with_button(second));
  EXPECT_NE(session_.refreshed(first).id, 0u);
  EXPECT_NE(session_.refreshed(session_.main_window()).id, 0u);
}

TEST_F(Program, CloseButtonEndsTheProgramWithTestWindowsOpen) {
  open("Gtk::ProgressBar");
  open("Gtk::Tooltips");
  ASSERT_TRUE(session_.close_with_button(session_.main_window()));
  int status = -1;
  EXPECT_TRUE(session_.program().wait_exit(&status));
  EXPECT_EQ(status, 0);
  // The program's windows went with it.
  EXPECT_TRUE(eventually([&] { return session_.windows().empty(); }));
}

TEST_F(Program, CheckButtonsToggleTheirLabels) {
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

TEST_F(Program, ChoosingARadioButtonReleasesTheActiveOne) {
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

TEST_F(Program, PanedHandleFollowsTheDrag) {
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

TEST_F(Program, ProgressBarsAdvanceOnTheirTimeouts) {
  x_tree::Box window = open("Gtk::ProgressBar");
  x_tree::Box bars = window;
  bars.height = window.height / 2;  // the bars stand above the separator
  Image first = capture(bars);
  EXPECT_TRUE(eventually([&] { return difference(capture(bars).get(), first.get()) > 0.001; }));
  // Closing the window stops its timeouts with it.
  EXPECT_TRUE(session_.close_with_button(window));
}

TEST_F(Program, TooltipGroupsSwitchOffAndOn) {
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

TEST_F(Program, EveryWindowLooksAsItsReference) {
  for (const std::string& label : kTestButtons) {
    // The progress bars move all the time; the option menu's button opens
    // the menu window again.
    if (label == "Gtk::ProgressBar" || label == "Gtk::OptionMenu") continue;
    SCOPED_TRACE(label);
    x_tree::Box window = open(label);
    std::string name = label.substr(label.rfind(':') + 1), message;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    EXPECT_TRUE(matches_reference(name, session_.settled(window).get(), &message)) << message;
    session_.close_with_button(window);
  }
}

}  // namespace
