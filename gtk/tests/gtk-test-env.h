// Shared set-up of the widget-layer tests: the toolkit started once per
// program on the Xvfb display the test runs under, a main-loop pump and a
// log catcher.
#ifndef ORVA_GTK_TESTS_GTK_TEST_ENV_H
#define ORVA_GTK_TESTS_GTK_TEST_ENV_H

#include <gtest/gtest.h>
#include <gtk/gtk.h>
#include <orva/gtk/gtkbase.h>

#include <string>
#include <vector>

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

// Collects warnings and criticals of the given log domains while alive.
class LogCatcher {
 public:
  explicit LogCatcher(std::vector<std::string> domains) : domains_(std::move(domains)) {
    for (const std::string& domain : domains_) {
      ids_.push_back(g_log_set_handler(domain.c_str(),
                                       GLogLevelFlags(G_LOG_LEVEL_WARNING | G_LOG_LEVEL_CRITICAL |
                                                      G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
                                       &LogCatcher::handler, this));
    }
  }
  ~LogCatcher() {
    for (std::size_t i = 0; i < ids_.size(); ++i)
      g_log_remove_handler(domains_[i].c_str(), ids_[i]);
  }
  const std::vector<std::string>& messages() const { return messages_; }

 private:
  static void handler(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
    static_cast<LogCatcher*>(self)->messages_.push_back(message);
  }
  std::vector<std::string> domains_;
  std::vector<guint> ids_;
  std::vector<std::string> messages_;
};

}  // namespace gtk_test

#endif
