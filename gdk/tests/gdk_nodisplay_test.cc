// Start-up when there is no X display at all.
#include <glib.h>
#include <gtest/gtest.h>
#include <orva/gdk/gdkbase.h>

namespace {

// DISPLAY is removed before each test body runs, so GDK finds no display name in the environment.
class NoDisplay : public ::testing::Test {
 protected:
  void SetUp() override { g_unsetenv("DISPLAY"); }
};

TEST_F(NoDisplay, InitWithoutExitReturnsFalseSilently) {
  int argc = 1;
  char name[] = "orva-gdk-test";
  char* args[] = {name, nullptr};
  char** argv = args;
  // Capturing has to begin before init, or its output would escape the two emptiness checks.
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  bool opened = Orva::Gdk::init(&argc, &argv, false);
  std::string out = testing::internal::GetCapturedStdout();
  std::string err = testing::internal::GetCapturedStderr();
  EXPECT_FALSE(opened);
  EXPECT_EQ("", err);
  EXPECT_EQ("", out);
}

TEST_F(NoDisplay, InitWithExitReportsAndExitsWithStatusOne) {
  int argc = 1;
  char name[] = "orva-gdk-test";
  char* args[] = {name, nullptr};
  char** argv = args;
  // The statement runs in a child process, so the exit leaves the test program alive; the anchored
  // pattern rejects additional text on stderr.
  EXPECT_EXIT(Orva::Gdk::init(&argc, &argv, true), ::testing::ExitedWithCode(1),
              "^Unable to open a connection to the X display\\.\n$");
}

}  // namespace
