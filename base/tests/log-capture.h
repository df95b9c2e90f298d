#ifndef ORVA_BASE_TESTS_LOG_CAPTURE_H
#define ORVA_BASE_TESTS_LOG_CAPTURE_H

#include <glib.h>

#include <string>
#include <vector>

// Collects the messages of the "Orva" log domain while it lives, so that
// tests can check the exact texts instead of letting them reach stderr.
class LogCapture {
 public:
  struct Message {
    GLogLevelFlags level;
    std::string text;
  };

  LogCapture() {
    id_ = g_log_set_handler("Orva", GLogLevelFlags(G_LOG_LEVEL_MASK | G_LOG_FLAG_FATAL),
                            &LogCapture::handle, this);
  }
  ~LogCapture() { g_log_remove_handler("Orva", id_); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Message>& messages() const { return messages_; }
  std::vector<std::string> texts(GLogLevelFlags level) const {
    std::vector<std::string> out;
    for (const Message& m : messages_)
      if (m.level & level) out.push_back(m.text);
    return out;
  }
  void clear() { messages_.clear(); }

 private:
  static void handle(const gchar*, GLogLevelFlags level, const gchar* text, gpointer self) {
    static_cast<LogCapture*>(self)->messages_.push_back(
        {GLogLevelFlags(level & G_LOG_LEVEL_MASK), text});
  }

  guint id_;
  std::vector<Message> messages_;
};

#endif
