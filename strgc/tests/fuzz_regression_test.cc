// Replays every input the fuzzer once crashed on (kept as hex text in
// fuzz-regressions/) through the strgc program. Each must end in the exit
// status and message recorded for it in fuzz-regressions/expected-outcomes,
// never in a crash or a sanitizer report, and a refused file must be left
// byte for byte as it was.
#include <glib.h>
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <utility>

#include "test_support.h"

namespace strgc_test {
namespace {

struct Outcome {
  int status = 0;
  std::string message;  // the whole of standard error, without its newline
};

std::string decode_hex(const std::string& text) {
  std::string bytes;
  int high = -1;
  for (char c : text) {
    int digit = g_ascii_xdigit_value(c);
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<char>(high << 4 | digit));
      high = -1;
    }
  }
  return bytes;
}

std::map<std::string, Outcome> expected_outcomes() {
  std::map<std::string, Outcome> outcomes;
  std::istringstream in(read_file(std::string(STRGC_FUZZ_REGRESSIONS) + "/expected-outcomes"));
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    Outcome outcome;
    fields >> name >> outcome.status;
    fields >> std::ws;
    std::getline(fields, outcome.message);
    outcomes[name] = outcome;
  }
  return outcomes;
}

TEST(StrgcFuzzRegressions, EveryStoredInputEndsAsRecorded) {
  std::map<std::string, Outcome> expected = expected_outcomes();
  GDir* dir = g_dir_open(STRGC_FUZZ_REGRESSIONS, 0, nullptr);
  ASSERT_NE(dir, nullptr);
  int replayed = 0;
  while (const gchar* name = g_dir_read_name(dir)) {
    if (!g_str_has_suffix(name, ".hex")) continue;
    SCOPED_TRACE(name);
    auto outcome = expected.find(name);
    if (outcome == expected.end()) {
      ADD_FAILURE() << "no line for " << name << " in fuzz-regressions/expected-outcomes";
      continue;
    }
    std::string input = decode_hex(read_file(std::string(STRGC_FUZZ_REGRESSIONS) + "/" + name));
    TempDir work;
    std::string path = work.file("input.so");
    write_file(path, input);
    RunResult r = run({strgc_program(), path});
    EXPECT_EQ(r.status, outcome->second.status);
    EXPECT_EQ(r.err, outcome->second.message + "\n");
    if (r.status != 0 || r.err.find("Couldn't GC") != std::string::npos) {
      EXPECT_TRUE(read_file(path) == input) << "a refused file was changed";
    }
    ++replayed;
  }
  g_dir_close(dir);
  EXPECT_EQ(static_cast<size_t>(replayed), expected.size())
      << "expected-outcomes names inputs that are missing";
}

}  // namespace
}  // namespace strgc_test
