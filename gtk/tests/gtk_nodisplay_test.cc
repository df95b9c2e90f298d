// Start-up without a display.
#include <gtest/gtest.h>
#include <orva/gtk/gtkbase.h>

#include <cstdlib>

// Without a display, init must fail in one of two ways: given false it returns false and writes no
// message, given true it reports the problem and ends the process.
TEST(GtkInit, WithoutDisplayReturnsFalseWhenAskedNotToExit) {
  unsetenv("DISPLAY");
  int argc = 1;
  char name[] = "gtk_nodisplay_test";
  char* args[] = {name, nullptr};
  char** argv = args;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(Orva::Gtk::init(&argc, &argv, false));
  EXPECT_EQ(testing::internal::GetCapturedStderr().find("Unable to open"), std::string::npos);
}

namespace {
void init_and_exit_on_failure() {
  int argc = 1;
  char name[] = "gtk_nodisplay_test";
  char* args[] = {name, nullptr};
  char** argv = args;
  Orva::Gtk::init(&argc, &argv, true);
}
}  // namespace

// The call runs in a child process, so its exit doesn't end the test run.
TEST(GtkInitDeathTest, WithoutDisplayExitsWithMessage) {
  unsetenv("DISPLAY");
  EXPECT_EXIT(init_and_exit_on_failure(), testing::ExitedWithCode(1),
              "Unable to open a connection to the X display.\n");
}
