// Shared set-up of the widget-layer tests: the toolkit started once per
// program on the Xvfb display the test runs under, and a main-loop pump.
#ifndef ORVA_GTK_TESTS_GTK_TEST_ENV_H
#define ORVA_GTK_TESTS_GTK_TEST_ENV_H

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <orva/gtk/gtkbase.h>

namespace gtk_test {

class ToolkitEnvironment : public testing::Environment {
 public:
  void SetUp() override { ASSERT_TRUE(Orva::Gtk::init(nullptr, nullptr, false)); }
};

inline testing::Environment* const toolkit_environment =
    testing::AddGlobalTestEnvironment(new ToolkitEnvironment);

// Runs pending events until `done` holds; gives up after many idle rounds
// (the caller's expectations then fail instead of hanging).
template <class Predicate>
bool pump_until(Predicate done) {
  for (int round = 0; round < 2000 && !done(); ++round) {
    gdk_flush();
    if (!g_main_context_iteration(nullptr, FALSE)) g_usleep(1000);
  }
  return done();
}

inline void pump_pending() {
  gdk_flush();
  while (g_main_context_iteration(nullptr, FALSE)) {
  }
}

}  // namespace gtk_test

#endif
