// Rewrites real shared objects built by the cross toolchains and proves each
// result: the test program prints the same under the emulator, lazily and
// with immediate binding, and readelf shows the same dynamic section,
// dynamic symbols, relocations and version records, with every address
// behind the cut moved down by exactly its length.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "elf_constants.h"
#include "elf_editor.h"
#include "machines.h"
#include "readelf_compare.h"
#include "test_support.h"

namespace strgc_test {
namespace {

struct Case {
  const Machine* machine;
  const char* fixture;
  bool shrinks;  // false: too few freed bytes for any safe move
};

void PrintTo(const Case& c, std::ostream* os) {
  *os << c.machine->arch << "/" << c.fixture;
}

std::string case_name(const testing::TestParamInfo<Case>& info) {
  return std::string(info.param.machine->arch) + "_" + info.param.fixture;
}

std::string header_line(const std::string& library, const std::string& key) {
  std::regex line("\\s*" + key + ":\\s*(.*)");
  std::smatch m;
  std::string out = readelf("-h", library);
  return std::regex_search(out, m, line) ? m[1].str() : "";
}

class RewriteTest : public testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ASSERT_FALSE(fixture_root().empty()) << "STRGC_FIXTURES is not set";
    const Case& c = GetParam();
    dir_ = fixture_root() + "/" + c.machine->arch + "/" + c.fixture;
    original_ = dir_ + "/lib" + c.fixture + ".so";
    ASSERT_TRUE(file_exists(original_))
        << "missing fixture " << original_ << " (built by build-fixtures.sh)";
    library_ = work_.file("lib" + std::string(c.fixture) + ".so");
    copy_file(original_, library_);
  }

  RunResult run_program(bool bind_now) {
    const Machine& m = *GetParam().machine;
    std::vector<std::string> argv = {m.qemu, "-L", m.sysroot, "-E",
                                     "LD_LIBRARY_PATH=" + work_.path()};
    if (bind_now) {
      argv.push_back("-E");
      argv.push_back("LD_BIND_NOW=1");
    }
    argv.push_back(dir_ + "/" + GetParam().fixture + "-prog");
    return run(argv);
  }

  void expect_program_output_unchanged() {
    std::string expected = read_file(dir_ + "/expected.txt");
    for (bool bind_now : {false, true}) {
      RunResult r = run_program(bind_now);
      EXPECT_EQ(r.status, 0) << "bind_now=" << bind_now << "\n" << r.err;
      EXPECT_EQ(r.out, expected) << "bind_now=" << bind_now;
    }
  }

  TempDir work_;
  std::string dir_, original_, library_;
};

TEST_P(RewriteTest, RewrittenLibraryStillWorksAndReadsTheSame) {
  std::string before = read_file(original_);
  RunResult r = run({strgc_program(), library_});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string after = read_file(library_);

  if (!GetParam().shrinks) {
    // Too few freed bytes for a safe cut is no fault of the file: no reason is given.
    EXPECT_EQ(r.err, "Couldn't GC any strings, exiting.\n");
    EXPECT_TRUE(before == after) << "a file that cannot be cut safely must stay unchanged";
    expect_program_output_unchanged();
    return;
  }
  EXPECT_EQ(r.err, "") << "no warnings expected";
  ASSERT_LT(after.size(), before.size());
  expect_program_output_unchanged();

  SectionPlace old_strings = find_section(original_, ".dynstr");
  SectionPlace new_strings = find_section(library_, ".dynstr");
  Move move{old_strings.offset + old_strings.size,
            static_cast<uint32_t>(before.size() - after.size())};
  EXPECT_EQ(new_strings.offset, old_strings.offset);
  EXPECT_EQ(new_strings.size, old_strings.size - move.len);

  uint32_t new_strsz = 0;
  EXPECT_EQ(compare_dynamic(readelf("-d", original_), readelf("-d", library_), move, &new_strsz),
            "");
  std::string syms_before = readelf("--dyn-syms", original_);
  EXPECT_EQ(compare_dyn_syms(syms_before, readelf("--dyn-syms", library_), move), "");
  EXPECT_EQ(compare_relocs(readelf("-r", original_), readelf("-r", library_), move, syms_before),
            "");
  EXPECT_EQ(compare_versions(readelf("-V", original_), readelf("-V", library_), move), "");

  // DT_STRSZ is exactly the new table (ending in its last NUL); the freed
  // bytes left in the section read as spaces.
  ASSERT_GT(new_strsz, 0u);
  ASSERT_LE(new_strsz, new_strings.size);
  EXPECT_EQ(after[new_strings.offset + new_strsz - 1], '\0');
  std::string freed = after.substr(new_strings.offset + new_strsz, new_strings.size - new_strsz);
  EXPECT_EQ(freed, std::string(freed.size(), ' '));

  // The byte order and machine are those of the original.
  EXPECT_EQ(header_line(library_, "Data"), header_line(original_, "Data"));
  EXPECT_EQ(header_line(library_, "Machine"), header_line(original_, "Machine"));

  if (GetParam().machine == &kPowerPc) expect_ppc_got_holds_dynamic(after);

  // A collected library has nothing left to collect and stays as it is.
  RunResult again = run({strgc_program(), library_});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err, "Couldn't GC any strings, exiting.\n");
  EXPECT_TRUE(read_file(library_) == after);
}

// Some linkers count the PLT relocations in the main relocation table too
// (DT_JMPREL inside DT_REL or DT_RELA). Those relocations must still move
// once, not once per table that covers them.
TEST_P(RewriteTest, PltRelocationsCountedInTheMainTableMoveOnce) {
  using namespace strgc::elf;
  if (!GetParam().shrinks) GTEST_SKIP() << "nothing is cut in this fixture";
  std::string before = read_file(original_);
  std::string widened = before;
  {
    Editor editor(&widened);
    bool rela = editor.dynamic_value(kDtPltrel) == kDtRela;
    uint32_t size_tag = rela ? kDtRelasz : kDtRelsz;
    uint32_t table = editor.dynamic_value(rela ? kDtRela : kDtRel);
    uint32_t size = editor.dynamic_value(size_tag);
    if (table == 0 || editor.dynamic_value(kDtJmprel) != table + size)
      GTEST_SKIP() << "the PLT relocations do not follow the main table";
    editor.set_dynamic(size_tag, size + editor.dynamic_value(kDtPltrelsz));
  }
  write_file(library_, widened);

  RunResult r = run({strgc_program(), library_});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string after = read_file(library_);
  ASSERT_LT(after.size(), before.size());
  expect_program_output_unchanged();

  SectionPlace old_strings = find_section(original_, ".dynstr");
  Move move{old_strings.offset + old_strings.size,
            static_cast<uint32_t>(before.size() - after.size())};
  EXPECT_EQ(compare_relocs(readelf("-r", original_), readelf("-r", library_), move,
                           readelf("--dyn-syms", original_)),
            "");
}

INSTANTIATE_TEST_SUITE_P(I686, RewriteTest,
                         testing::Values(Case{&kI686, "plain", true},
                                         Case{&kI686, "versioned", true}, Case{&kI686, "cxx", true},
                                         Case{&kI686, "noseparate", true},
                                         Case{&kI686, "gotword", true},
                                         Case{&kI686, "pagelocked", false},
                                         Case{&kI686, "tight", false}),
                         case_name);
INSTANTIATE_TEST_SUITE_P(PowerPc, RewriteTest,
                         testing::Values(Case{&kPowerPc, "plain", true},
                                         Case{&kPowerPc, "versioned", true},
                                         Case{&kPowerPc, "cxx", true},
                                         Case{&kPowerPc, "bssplt", true},
                                         Case{&kPowerPc, "tight", false}),
                         case_name);

}  // namespace
}  // namespace strgc_test
