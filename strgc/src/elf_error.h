// Failures that stop a run before anything is written back to the file.
#pragma once

#include <stdexcept>
#include <string>

namespace strgc {

// Thrown for every input the collector cannot rewrite safely. The message is
// one line without its trailing newline; the caller prints it.
class ElfError : public std::runtime_error {
 public:
  explicit ElfError(const std::string& message) : std::runtime_error(message) {}
};

// printf-style constructor of an ElfError message.
std::string format_message(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace strgc
