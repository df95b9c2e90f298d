// Test support shared by every test program (orva_add_gtest puts this folder
// on the include path).
#ifndef TESTING_LOG_CAPTURE_H
#define TESTING_LOG_CAPTURE_H

#include <glib.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace testing_support {

// Collects what the given GLib log domains log while it lives, so that tests
// check the exact texts and nothing reaches standard error. Fatal and
// recursive messages are collected as well instead of aborting the program.
class LogCapture {
 public:
  struct Entry {
    GLogLevelFlags level;  // one level, without the fatal and recursion flags
    std::string message;
  };

  explicit LogCapture(const char* domain, GLogLevelFlags levels = G_LOG_LEVEL_MASK)
      : LogCapture({domain}, levels) {}
  LogCapture(std::initializer_list<const char*> domains, GLogLevelFlags levels = G_LOG_LEVEL_MASK)
      : domains_(domains.begin(), domains.end()) {
    for (const std::string& domain : domains_) {
      ids_.push_back(g_log_set_handler(
          domain.c_str(), GLogLevelFlags(levels | G_LOG_FLAG_FATAL | G_LOG_FLAG_RECURSION),
          &LogCapture::handle, this));
    }
  }
  ~LogCapture() {
    for (std::size_t i = 0; i < ids_.size(); ++i)
      g_log_remove_handler(domains_[i].c_str(), ids_[i]);
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<Entry>& entries() const { return entries_; }
  // The texts of every entry, or of those at one of `levels`, in order.
  std::vector<std::string> messages() const { return texts(G_LOG_LEVEL_MASK); }
  std::vector<std::string> texts(GLogLevelFlags levels) const {
    std::vector<std::string> out;
    for (const Entry& entry : entries_)
      if (entry.level & levels) out.push_back(entry.message);
    return out;
  }
  bool contains(const std::string& fragment) const {
    for (const Entry& entry : entries_)
      if (entry.message.find(fragment) != std::string::npos) return true;
    return false;
  }
  void clear() { entries_.clear(); }

 private:
  static void handle(const gchar*, GLogLevelFlags level, const gchar* message, gpointer self) {
    static_cast<LogCapture*>(self)->entries_.push_back(
        {GLogLevelFlags(level & G_LOG_LEVEL_MASK), message});
  }

  std::vector<std::string> domains_;
  std::vector<guint> ids_;
  std::vector<Entry> entries_;
};

}  // namespace testing_support

#endif
