// The DT_RELR codec: what the encoder writes decodes to the same addresses,
// fits where the old table was, and bad tables end in an error.
#include "packed_relocations.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "elf_error.h"
#include "elf_image.h"

namespace {

using strgc::ElfImage;
using strgc::PackedRelocationEncoder;

// Reads the words as a little-endian table at offset 0 and collects the addresses in the order
// they are reported. The vector is taken by value because the image needs bytes it may write to.
std::vector<uint32_t> decode(std::vector<uint32_t> words) {
  ElfImage image(reinterpret_cast<uint8_t*>(words.data()), words.size() * 4);
  image.set_big_endian(false);
  std::vector<uint32_t> addresses;
  strgc::decode_packed_relocations(image, 0, static_cast<uint32_t>(words.size() * 4),
                                   [&](uint32_t a) { addresses.push_back(a); });
  return addresses;
}

// finish() has to come before words(), as the last bitmap may still be pending. EXPECT is used
// because gtest's ASSERT macros do not compile in a function that returns a value.
std::vector<uint32_t> encode(const std::vector<uint32_t>& addresses, size_t capacity = 1000) {
  PackedRelocationEncoder encoder(capacity);
  for (uint32_t a : addresses) EXPECT_TRUE(encoder.add(a)) << a;
  EXPECT_TRUE(encoder.finish());
  return encoder.words();
}

std::vector<uint32_t> run_of_words(uint32_t start, int count, uint32_t step = 4) {
  std::vector<uint32_t> result;
  for (int i = 0; i < count; ++i) result.push_back(start + static_cast<uint32_t>(i) * step);
  return result;
}

// An address entry takes one word and each bitmap behind it covers the next 31 words, so 32
// consecutive words need 1 + 1 entries and 94 need 1 + 3. A step of 6 bytes fits no bitmap bit, so
// each of those addresses takes an entry.
TEST(PackedRelocations, EncodingDecodesToTheSameAddresses) {
  struct Case {
    const char* name;
    std::vector<uint32_t> addresses;
    size_t words;  // what a compact encoding needs
  };
  // The bitmap behind 0x2000 covers 0x2004 to 0x207c and a second one would end at 0x20f8, so
  // 0x20fc is cheaper as an address entry: five words in all.
  std::vector<uint32_t> gaps = {0x1000, 0x1008, 0x1010, 0x2000, 0x2004, 0x20fc};
  const Case cases[] = {
      {"none", {}, 0},
      {"one", {0x21b2f4}, 1},
      {"one bitmap", run_of_words(0x1000, 32), 2},
      {"three bitmaps", run_of_words(0x1000, 1 + 31 * 3), 4},
      {"gaps and far jumps", gaps, 5},  // 0x20fc is one word past the second bitmap
      {"unaligned step", run_of_words(0x1002, 3, 6), 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<uint32_t> words = encode(c.addresses);
    EXPECT_EQ(words.size(), c.words);
    EXPECT_EQ(decode(words), c.addresses);
    // Moving every address by the same even length keeps the shape.
    std::vector<uint32_t> moved;
    for (uint32_t a : c.addresses) moved.push_back(a - 0x600);
    EXPECT_EQ(encode(moved).size(), words.size());
  }
}

TEST(PackedRelocations, BitmapsWithoutBitsAreFiller) {
  std::vector<uint32_t> words = encode(run_of_words(0x3000, 5));
  std::vector<uint32_t> padded = words;
  // The value 1 has only the low bit that marks a bitmap, so it stands for no address.
  padded.insert(padded.end(), 3, 1u);
  EXPECT_EQ(decode(padded), decode(words));
}

TEST(PackedRelocations, EncoderRefusesWhatDoesNotFit) {
  PackedRelocationEncoder small(1);
  EXPECT_TRUE(small.add(0x1000));
  EXPECT_TRUE(small.add(0x1004));  // pending in the bitmap
  EXPECT_FALSE(small.finish()) << "the bitmap needs a second word";

  PackedRelocationEncoder far(1);
  EXPECT_TRUE(far.add(0x1000));
  // No bitmap behind 0x1000 reaches 0x9000, so a second address entry is needed and add() itself
  // fails, not finish().
  EXPECT_FALSE(far.add(0x9000));

  PackedRelocationEncoder odd(10);
  EXPECT_FALSE(odd.add(0x1001)) << "an address entry must be even";
}

TEST(PackedRelocations, CorruptTablesAreRefused) {
  EXPECT_THROW(decode({0x5}), strgc::ElfError) << "bitmap before any address";
  // The bitmap starts at 0xfffffff4, so its fourth bit would stand for 2^32.
  EXPECT_THROW(decode({0xfffffff0, 0xffffffff}), strgc::ElfError) << "past 4 GiB";
  EXPECT_EQ(decode({0x1, 0x1000}), (std::vector<uint32_t>{0x1000})) << "leading filler";
}

}  // namespace
