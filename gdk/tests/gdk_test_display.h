// Shared by the drawing-layer tests: starts the layer on the X display of the
// test's own X server before any test runs, and records what the layer logs.
#ifndef ORVA_GDK_TESTS_GDK_TEST_DISPLAY_H
#define ORVA_GDK_TESTS_GDK_TEST_DISPLAY_H

#include <gdk/gdk.h>
#include <gtest/gtest.h>
#include <orva/gdk/gdkbase.h>

#include <string>
#include <vector>

namespace orva_gdk_test {

class DisplayEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    ASSERT_TRUE(Orva::Gdk::init(nullptr, nullptr, false)) << "cannot open the test's X display";
  }
};

inline ::testing::Environment* const display_environment =
    ::testing::AddGlobalTestEnvironment(new DisplayEnvironment);

struct LogEntry {
  GLogLevelFlags level;
  std::string message;
};

// Collects the messages of one log domain while it lives.
class LogCapture {
 public:
  explicit LogCapture(const char* domain = "Orva::Gdk") : domain_(domain) {
    id_ = g_log_set_handler(
        domain, GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
        &LogCapture::handle, this);
  }
  ~LogCapture() { g_log_remove_handler(domain_.c_str(), id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<LogEntry>& entries() const { return entries_; }

 private:
  static void handle(const gchar*, GLogLevelFlags level, const gchar* message, gpointer self) {
    static_cast<LogCapture*>(self)->entries_.push_back(
        {GLogLevelFlags(level & G_LOG_LEVEL_MASK), message});
  }

  std::string domain_;
  guint id_;
  std::vector<LogEntry> entries_;
};

inline guint ref_count(gpointer object) {
  return G_OBJECT(object)->ref_count;
}

}  // namespace orva_gdk_test

#endif
