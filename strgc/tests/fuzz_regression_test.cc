// Replays every input the fuzzer once crashed on (kept as hex text in
// fuzz-regressions/) through the in-memory rewrite: each must end in a result
// or a refusal, never a crash or a sanitizer report.
#include <glib.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "collector.h"
#include "elf_error.h"
#include "test_support.h"

namespace {

std::vector<uint8_t> decode_hex(const std::string& text) {
  std::vector<uint8_t> bytes;
  int high = -1;
  for (char c : text) {
    int digit = g_ascii_xdigit_value(c);
    if (digit < 0) continue;
    if (high < 0) {
      high = digit;
    } else {
      bytes.push_back(static_cast<uint8_t>(high << 4 | digit));
      high = -1;
    }
  }
  return bytes;
}

TEST(StrgcFuzzRegressions, EveryKnownCrashInputIsHandled) {
  GDir* dir = g_dir_open(STRGC_FUZZ_REGRESSIONS, 0, nullptr);
  ASSERT_NE(dir, nullptr);
  int replayed = 0;
  while (const gchar* name = g_dir_read_name(dir)) {
    if (!g_str_has_suffix(name, ".hex")) continue;
    std::string path = std::string(STRGC_FUZZ_REGRESSIONS) + "/" + name;
    std::vector<uint8_t> bytes = decode_hex(strgc_test::read_file(path));
    strgc::Messages messages;
    try {
      strgc::CollectResult result =
          strgc::collect_dynamic_strings(bytes.data(), bytes.size(), messages);
      strgc::close_cut(bytes.data(), bytes.size(), result);
    } catch (const strgc::ElfError&) {
    }
    ++replayed;
    SCOPED_TRACE(name);
  }
  g_dir_close(dir);
  RecordProperty("replayed", replayed);
}

}  // namespace
