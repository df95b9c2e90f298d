// The new string table: one copy per old index, whatever points at it.
#include "used_strings.h"

#include <gtest/gtest.h>

#include <string>

#include "elf_error.h"
#include "elf_image.h"
#include "elf_layout.h"

namespace {

using strgc::ElfImage;
using strgc::Section;
using strgc::UsedStrings;

class UsedStringsTest : public testing::Test {
 protected:
  // "\0libfoo.so\0xbar\0" with "bar" reachable as a suffix of "xbar".
  std::string bytes_ = std::string("\0libfoo.so\0xbar\0", 16);
  ElfImage image_{reinterpret_cast<uint8_t*>(&bytes_[0]), bytes_.size()};
  Section dynstr_ = [] {
    Section s;
    s.offset = 0;
    s.size = 16;
    return s;
  }();
  UsedStrings used_{image_, dynstr_};

  uint32_t new_index(uint32_t old_index) {
    uint32_t result = 0;
    EXPECT_TRUE(used_.lookup(old_index, &result)) << old_index;
    return result;
  }
};

TEST_F(UsedStringsTest, SameIndexIsStoredOnceAndSuffixSharingBecomesSeparateCopies) {
  used_.record(1);   // "libfoo.so" as a symbol name ...
  used_.record(1);   // ... and as DT_NEEDED through the same index
  used_.record(11);  // "xbar"
  used_.record(12);  // "bar", sharing the bytes of "xbar"
  used_.record(0);   // the empty name is never recorded
  std::string table = used_.table();
  EXPECT_EQ(table, std::string("\0libfoo.so\0xbar\0bar\0", 20));
  EXPECT_EQ(new_index(0), 0u);
  EXPECT_EQ(table.c_str() + new_index(1), std::string("libfoo.so"));
  EXPECT_EQ(table.c_str() + new_index(11), std::string("xbar"));
  EXPECT_EQ(table.c_str() + new_index(12), std::string("bar"));
  uint32_t unused = 0;
  EXPECT_FALSE(used_.lookup(5, &unused));
}

TEST_F(UsedStringsTest, IndicesOutsideTheTableAreRefused) {
  EXPECT_THROW(used_.record(16), strgc::ElfError);
  EXPECT_THROW(used_.record(0xffffffffu), strgc::ElfError);
  bytes_[15] = 'X';  // the last string loses its terminator
  EXPECT_THROW(used_.record(11), strgc::ElfError);
}

TEST(ElfImageTest, FieldsFollowTheFilesByteOrderAndStayInBounds) {
  uint8_t bytes[6] = {0x12, 0x34, 0x56, 0x78, 0x9a, 0xbc};
  ElfImage image(bytes, sizeof bytes);
  EXPECT_EQ(image.u32(0), 0x78563412u);
  EXPECT_EQ(image.u16(4), 0xbc9au);
  image.set_big_endian(true);
  EXPECT_EQ(image.u32(0), 0x12345678u);
  image.put_u32(2, 0xa1b2c3d4u);
  EXPECT_EQ(bytes[2], 0xa1);
  EXPECT_EQ(bytes[5], 0xd4);
  EXPECT_THROW(image.u32(3), strgc::ElfError);
  EXPECT_THROW(image.put_u16(5, 1), strgc::ElfError);
  EXPECT_THROW(image.u8(UINT64_MAX), strgc::ElfError);
}

}  // namespace
