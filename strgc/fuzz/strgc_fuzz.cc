// libFuzzer entry: the whole in-memory rewrite on arbitrary bytes. Refusals
// (ElfError) are fine; crashes, hangs and sanitizer reports are not.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "collector.h"
#include "elf_error.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<uint8_t> copy(data, data + size);
  strgc::Messages messages;
  try {
    strgc::CollectResult result =
        strgc::collect_dynamic_strings(copy.data(), copy.size(), messages);
    strgc::close_cut(copy.data(), copy.size(), result);
  } catch (const strgc::ElfError&) {
  }
  return 0;
}
