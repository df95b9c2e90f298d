// Shared by the drawing-layer tests: starts the layer on the X display of the
// test's own X server before any test runs.
#ifndef ORVA_GDK_TESTS_GDK_TEST_DISPLAY_H
#define ORVA_GDK_TESTS_GDK_TEST_DISPLAY_H

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <orva/gdk/gdkbase.h>

namespace orva_gdk_test {

class DisplayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(Orva::Gdk::init(nullptr, nullptr, false)) << "cannot open the test's X display";
  }
};

inline ::testing::Environment* const display_environment =
    ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

inline guint ref_count(gpointer object) {
  return G_OBJECT(object)->ref_count;
}

}  // namespace orva_gdk_test

#endif
