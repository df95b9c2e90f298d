// Shared pieces of the GDK layer's tests: start-up on the test's own X
// server and a collector of log messages.
#ifndef ORVA_GDK_TESTS_GDK_TEST_SUPPORT_H
#define ORVA_GDK_TESTS_GDK_TEST_SUPPORT_H

#include <glib.h>
#include <gtest/gtest.h>
#include <orva/gdk/gdkbase.h>

#include <string>
#include <vector>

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

// Records the messages of one log domain (criticals and warnings) while alive.
class LogCapture {
 public:
  explicit LogCapture(const char* domain) : domain_(domain) {
    handler_ = g_log_set_handler(domain, GLogLevelFlags(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING),
                                 &LogCapture::store, this);
  }
  ~LogCapture() { g_log_remove_handler(domain_.c_str(), handler_); }
  const std::vector<std::string>& messages() const { return messages_; }
  bool contains(const std::string& text) const {
    for (const std::string& m : messages_) {
      if (m.find(text) != std::string::npos) return true;
    }
    return false;
  }

 private:
  static void store(const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
    static_cast<LogCapture*>(self)->messages_.push_back(message);
  }
  std::string domain_;
  guint handler_;
  std::vector<std::string> messages_;
};

}  // namespace OrvaGdkTest

#endif
