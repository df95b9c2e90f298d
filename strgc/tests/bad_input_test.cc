// Input strgc must refuse: each case gets a clear message on standard error,
// exit status 1, and the file is left byte for byte as it was. Hostile cases
// are real libraries with one field broken.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "dynamic_sections.h"
#include "elf_constants.h"
#include "elf_image.h"
#include "elf_layout.h"
#include "elf_editor.h"
#include "test_support.h"

namespace strgc_test {
namespace {

using namespace strgc::elf;
using strgc::ElfImage;
using strgc::ElfLayout;
using strgc::Section;


struct BadCase {
  // Becomes the last part of the test's name, so it must be unique and use only letters, digits
  // and underscores.
  const char* name;
  std::function<void(std::string*)> make;  // turns a real library into the bad input
  const char* message;                     // expected on standard error
};

// Found by GoogleTest when it prints a parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const BadCase& c, std::ostream* os) {
  *os << c.name;
}

std::string library(const char* arch) {
  return fixture_root() + "/" + arch + "/plain/libplain.so";
}

// Each row damages the library in memory. Editor parses the headers when it is built, so it has to
// be created while they are still intact; the rows that replace, cut or patch single bytes work on
// the string directly. The empty row expects the mmap message because FileCopy maps nothing for
// size 0 and then reports that it is not ok.
const BadCase kCases[] = {
    {"empty", [](std::string* b) { b->clear(); }, "Cannot mmap file"},
    {"text", [](std::string* b) { *b = "just some text\n"; }, "Not an ELF file"},
    {"magic_only", [](std::string* b) { b->resize(20); }, "Truncated ELF file"},
    {"version", [](std::string* b) { (*b)[kEiVersion] = 0; }, "Wrong ELF file version"},
    {"class64", [](std::string* b) { (*b)[kEiClass] = 2; }, "Only 32bit ELF files supported"},
    {"byte_order", [](std::string* b) { (*b)[kEiData] = 3; }, "Unknown ELF byte order"},
    {"machine", [](std::string* b) { Editor(b).image().put_u16(kEMachine, 62); },
     "Unsupported architecture. Supported are: x86, ppc"},
    {"executable", [](std::string* b) { Editor(b).image().put_u16(kEType, 2); },
     "Not an ELF shared object"},
    {"truncated", [](std::string* b) { b->resize(b->size() / 2); }, "lies outside the file"},
    {"section_table_past_end",
     [](std::string* b) {
       // Only 8 bytes remain after this offset, too few for even one 40-byte section header.
       Editor(b).image().put_u32(kEShoff, static_cast<uint32_t>(b->size() - 8));
     },
     "section header table"},
    {"section_count_overflow", [](std::string* b) { Editor(b).image().put_u16(kEShnum, 0xfffe); },
     "section header table"},
    {"program_table_past_end",
     [](std::string* b) { Editor(b).image().put_u32(kEPhoff, 0xfffffff0u); },
     "program header table"},
    {"section_offset_overflow",
     [](std::string* b) {
       Editor e(b);
       // In 32 bits the end would wrap: 0xfffffff0 + 0x20 gives 0x10, which looks like a place
       // inside the file. The bounds check must not be fooled by that.
       e.image().put_u32(e.section(kShtDynsym).header + kShOffset, 0xfffffff0u);
     },
     "lies outside the file"},
    {"shstrndx_out_of_range", [](std::string* b) { Editor(b).image().put_u16(kEShstrndx, 999); },
     "section name table index 999 is out of range"},
    {"dynsym_link_out_of_range",
     [](std::string* b) {
       Editor e(b);
       e.image().put_u32(e.section(kShtDynsym).header + kShLink, 999);
     },
     "links to no string table"},
    {"no_dynstr",
     [](std::string* b) {
       Editor e(b);
       // Section 0 exists, unlike 999 in the row above, but it is the reserved null section and no
       // string table, so the same message is expected.
       e.image().put_u32(e.section(kShtDynsym).header + kShLink, 0);
     },
     "links to no string table"},
    {"no_dynamic_symbols",
     [](std::string* b) {
       Editor e(b);
       // The symbols stay in place; only the type by which the section is found changes.
       e.image().put_u32(e.section(kShtDynsym).header + kShType, 1);
     },
     "No dynamic symbol table"},
    {"zero_symbol_size",
     [](std::string* b) {
       Editor e(b);
       // find_string_refs divides by this size, so a zero has to be refused before it gets there.
       e.image().put_u32(e.section(kShtDynsym).header + kShEntsize, 0);
     },
     "dynamic symbol entry size 0 is too small"},
    {"dynamic_without_null",
     [](std::string* b) {
       Editor e(b);
       const Section& dynamic = e.section(kShtDynamic);
       // Overwrites the tag of each 8-byte entry, the terminator included, and leaves the values
       // alone.
       for (uint32_t off = 0; off + 8 <= dynamic.size; off += 8) {
         e.image().put_u32(dynamic.offset + off, kDtDebug);
       }
     },
     "the dynamic section has no DT_NULL entry"},
    {"dynstr_address_differs",
     [](std::string* b) {
       Editor e(b);
       const Section& dynstr = *e.layout().section_by_index(e.section(kShtDynsym).link);
       // Only the address moves, by 0x1000; the file offset stays, so the two stop matching.
       e.image().put_u32(dynstr.header + kShAddr, dynstr.addr + 0x1000);
     },
     "differs from its file offset"},
    {"name_past_table",
     [](std::string* b) {
       Editor e(b);
       const Section& dynsym = e.section(kShtDynsym);
       // Adding one entry size skips the reserved null symbol, so the name of symbol 1 is broken.
       // UsedStrings::record refuses the index because it is not below the table size.
       e.image().put_u32(dynsym.offset + dynsym.entsize + kStName, 0x7fffffff);
     },
     "lies outside the dynamic string table"},
    {"name_without_nul",
     [](std::string* b) {
       Editor e(b);
       // The last byte of the table ends its last string. Once it is overwritten, the memchr in
       // UsedStrings::record finds no NUL for a name that reaches the end.
       const Section& dynstr = *e.layout().section_by_index(e.section(kShtDynsym).link);
       (*b)[dynstr.offset + dynstr.size - 1] = 'X';
     },
     "runs past the dynamic string table"},
    {"version_need_outside",
     [](std::string* b) {
       Editor e(b);
       e.image().put_u32(e.section(kShtGnuVerneed).offset + kVnAux, 0x7ffffff0);
     },
     "version need record lies outside its section"},
    {"version_need_next_outside",
     [](std::string* b) {
       Editor e(b);
       const Section& verneed = e.section(kShtGnuVerneed);
       // The boundary case: the next record would start exactly at the section's end. With offset
       // 0x200 and size 0x40 it starts at 0x240, where no byte of it fits.
       e.image().put_u32(verneed.offset + kVnNext, verneed.size);
     },
     "version need record lies outside its section"},
    {"zero_relocation_size", [](std::string* b) { Editor(b).set_dynamic(kDtRelent, 0); },
     "relocation entry size 0 is too small"},
    {"relocations_past_end", [](std::string* b) { Editor(b).set_dynamic(kDtRelsz, 0x7ffffff0); },
     "relocation table"},
};

class BadInputTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadInputTest, RefusedWithMessageAndFileUnchanged) {
  std::string base = library("i686");
  ASSERT_TRUE(file_exists(base)) << "missing fixture " << base;
  std::string bytes = read_file(base);
  // Edits the copy in memory, so the shared fixture stays intact. The same bytes then serve as the
  // input and as the expected contents after the run.
  GetParam().make(&bytes);
  TempDir dir;
  std::string path = dir.file("input.so");
  write_file(path, bytes);

  RunResult r = run({strgc_program(), path});
  EXPECT_EQ(r.status, 1);
  // A substring is enough, as the full message may also carry indices, names or the path.
  EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
  // Compared inside EXPECT_TRUE so that a failure does not print two whole binaries.
  EXPECT_TRUE(read_file(path) == bytes) << "the file was changed";
}

INSTANTIATE_TEST_SUITE_P(Hostile, BadInputTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<BadCase>& info) {
                           return info.param.name;
                         });

// Covers both sides of the single expected argument: none and two.
TEST(StrgcCommandLine, WrongArgumentCountPrintsUsage) {
  for (const std::vector<std::string>& argv :
       {std::vector<std::string>{strgc_program()},
        std::vector<std::string>{strgc_program(), "a.so", "b.so"}}) {
    RunResult r = run(argv);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "Usage: " + argv[0] + " <filename>\n");
  }
}

TEST(StrgcCommandLine, UnopenableFilesAreReported) {
  TempDir dir;
  RunResult missing = run({strgc_program(), dir.file("missing.so")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.err, "Cannot open file " + dir.file("missing.so") + "\n");

  // A folder cannot be opened for writing, so rewrite_file already fails at open and never reaches
  // its regular-file check.
  RunResult folder = run({strgc_program(), dir.path()});
  EXPECT_EQ(folder.status, 1);
  EXPECT_NE(folder.err.find("Cannot open file"), std::string::npos);
}

// rewrite_file opens its input for reading and writing, so a file with mode 0444 is refused
// although its contents could be read.
TEST(StrgcCommandLine, ReadOnlyFileIsLeftAlone) {
  std::string base = library("i686");
  ASSERT_TRUE(file_exists(base));
  TempDir dir;
  std::string path = dir.file("readonly.so");
  copy_file(base, path);
  ASSERT_EQ(chmod(path.c_str(), 0444), 0);
  // As root the permission bits would not stop the open, so run as nobody,
  // from a copy of the program that nobody can reach whatever the build
  // folder's permissions.
  std::string program = dir.file("strgc");
  copy_file(strgc_program(), program);
  // Other users need the read and execute bits to start this copy.
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  RunResult r = run({program, path}, {}, /*drop_root=*/true);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Cannot open file " + path + "\n");
  EXPECT_TRUE(read_file(path) == read_file(base));
}

TEST(StrgcCommandLine, HostObjectIsRefusedAs64Bit) {
  // The program itself is a 64-bit ELF file of this host.
  TempDir dir;
  std::string path = dir.file("host.so");
  copy_file(strgc_program(), path);
  RunResult r = run({strgc_program(), path});
  EXPECT_EQ(r.status, 1);
  // The whole of standard error is compared, so the class must be refused before any other check
  // prints a message.
  EXPECT_EQ(r.err, "Only 32bit ELF files supported\n");
}

// An alignment the collector cannot work with is not an error: the run warns, reports nothing to
// collect and exits with 0, leaving the file as it was.
TEST(StrgcAlignment, UnsatisfiableAlignmentLeavesFileUnchangedWithStatusZero) {
  for (const char* arch : {"i686", "powerpc"}) {
    std::string base = library(arch);
    ASSERT_TRUE(file_exists(base));
    std::string bytes = read_file(base);
    {
      // Writes straight into the buffer of `bytes`, so the changed alignment is there when the
      // file is written below. The inner scope ends the editor before that.
      Editor e(&bytes);
      const Section* text = e.layout().section_by_name(".text");
      ASSERT_NE(text, nullptr);
      // 24 is 8 times 3, and 24 & 23 is 16 rather than 0, so it is no power of two.
      e.image().put_u32(text->header + kShAddralign, 24);
    }
    TempDir dir;
    std::string path = dir.file("odd.so");
    write_file(path, bytes);
    RunResult r = run({strgc_program(), path});
    EXPECT_EQ(r.status, 0) << arch;
    EXPECT_NE(r.err.find("not a power of two"), std::string::npos) << r.err;
    // Printed after the collector's own messages, on the path of rewrite_file that returns before
    // replace_file is called.
    EXPECT_NE(r.err.find("Couldn't GC any strings, exiting.\n"), std::string::npos) << r.err;
    EXPECT_TRUE(read_file(path) == bytes);
  }
}

}  // namespace
}  // namespace strgc_test
