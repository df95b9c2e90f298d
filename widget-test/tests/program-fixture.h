// The fixture of the end-to-end tests: a program of its own per test,
// ended through its main window's close request, which must end it with
// status 0 and nothing logged.
#ifndef WIDGET_TEST_TESTS_PROGRAM_FIXTURE_H
#define WIDGET_TEST_TESTS_PROGRAM_FIXTURE_H

#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <string>

#include "screen.h"
#include "session.h"
#include "x-tree.h"

namespace e2e {

class DisplayEnvironment : public testing::Environment {
 public:
  // The toolkit, not GDK alone: a test may own the clipboard the program
  // pastes from.
  void SetUp() override { ASSERT_TRUE(gtk_init_check(nullptr, nullptr)); }
};

inline testing::Environment* const display_environment =
    testing::AddGlobalTestEnvironment(new DisplayEnvironment);

inline std::size_t index_of(const std::string& label) {
  return std::find(kTestButtons.begin(), kTestButtons.end(), label) - kTestButtons.begin();
}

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

}  // namespace e2e

#endif  // WIDGET_TEST_TESTS_PROGRAM_FIXTURE_H
