// The widget-test program driven as a user would drive it: real pointer and
// keyboard input through xdotool on the test's own X server, results read
// back from the screen, the X window tree and the program's output.
#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <orva/base/object.h>
#include <orva/gtk/widget.h>

#include <sys/wait.h>

#include <algorithm>
#include <string>
#include <vector>

#include "program-fixture.h"
#include "program-run.h"
#include "reference-image.h"
#include "screen.h"
#include "session.h"
#include "x-input.h"
#include "x-tree.h"


using namespace e2e;

namespace {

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

TEST(ProgramWithoutDisplay, PrintsTheSizesThenFails) {
  gchar** environment = g_environ_unsetenv(g_get_environ(), "DISPLAY");
  std::string path = kProgram;
  char* argv[] = {&path[0], nullptr};
  gchar *out = nullptr, *err = nullptr;
  gint status = -1;
  ASSERT_TRUE(g_spawn_sync(nullptr, argv, environment, G_SPAWN_DEFAULT, nullptr, nullptr, &out,
                           &err, &status, nullptr));
  g_strfreev(environment);
  EXPECT_EQ(std::string(out), "Orva::Object uses this many bytes: " +
                                  std::to_string(sizeof(Orva::Object)) +
                                  "\nOrva::Gtk::Widget uses this many: " +
                                  std::to_string(sizeof(Orva::Gtk::Widget)) + "\n");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << err;
  EXPECT_NE(std::string(err), "");
  g_free(out);
  g_free(err);
}

TEST_F(Program, MainWindowIsThreeHundredHighAndItsListScrollsVertically) {
  // A program of its own whose window keeps the size it asked for.
  ProgramRun run(kProgram);
  x_tree::Box main;
  ASSERT_TRUE(eventually([&] {
    for (const x_tree::Box& box : x_tree::viewable_toplevels())
      if (box.id != session_.main_window().id && x_tree::title(box.id) == kMainTitle) main = box;
    return main.id != 0;
  }));
  EXPECT_EQ(main.height, 300);
  // Not every button fits: a vertical scroll bar (a tall range with an input
  // window of its own) stands beside them, and no horizontal one.
  std::vector<x_tree::Box> inputs = x_tree::input_windows(main.id);
  const bool vertical_bar = std::any_of(inputs.begin(), inputs.end(), [](const x_tree::Box& b) {
    return b.height > 3 * b.width;
  });
  EXPECT_TRUE(vertical_bar);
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

TEST_F(Program, EveryWindowLooksAsItsReference) {
  for (const std::string& label : kTestButtons) {
    // The option menu's button opens the menu window again.
    if (label == "Gtk::OptionMenu") continue;
    SCOPED_TRACE(label);
    x_tree::Box window = open(label);
    std::string name = label.substr(label.rfind(':') + 1), message;
    name.erase(std::remove(name.begin(), name.end(), ' '), name.end());
    Image image;
    if (label == "Gtk::ProgressBar") {
      // The bars move all the time: what they show is blanked, where they
      // are and the rest of the window are compared.
      image = capture(window);
      for (const x_tree::Box& bar : x_tree::drawing_children(window.id)) {
        GdkPixbuf* area = gdk_pixbuf_new_subpixbuf(image.get(), bar.x - window.x,
                                                   bar.y - window.y, bar.width, bar.height);
        gdk_pixbuf_fill(area, 0xff00ffff);
        g_object_unref(area);
      }
    } else {
      image = session_.settled(window);
    }
    EXPECT_TRUE(matches_reference(name, image.get(), &message)) << message;
    session_.close_with_button(window);
  }
}

}  // namespace
