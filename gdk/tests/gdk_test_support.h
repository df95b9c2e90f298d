// Shared piece of the GDK layer's tests: start-up on the test's own X server.
#ifndef ORVA_GDK_TESTS_GDK_TEST_SUPPORT_H
#define ORVA_GDK_TESTS_GDK_TEST_SUPPORT_H

#include <gtest/gtest.h>
#include <orva/gdk/gdkbase.h>

namespace OrvaGdkTest {

// Opens the display once per test program.
class DisplayTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static bool started = false;
    if (!started) {
      int argc = 1;
      char name[] = "orva-gdk-test";
      char* args[] = {name, nullptr};
      char** argv = args;
      ASSERT_TRUE(Orva::Gdk::init(&argc, &argv, false)) << "no X display; run under xvfb-run";
      started = true;
    }
  }
};

}  // namespace OrvaGdkTest

#endif
