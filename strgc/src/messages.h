// Warnings gathered during a run, printed by the caller in order.
#pragma once

#include <string>
#include <vector>

namespace strgc {

class Messages {
 public:
  void add(const std::string& line) { lines_.push_back(line); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace strgc
