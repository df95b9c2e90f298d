// strgc on the cross toolchains' own system libraries (the loader, libc,
// libgcc_s and libstdc++). Shipped libraries use every string they have, so
// the test first clears the names of exports that nothing here uses. The
// rewritten libraries must read the same as before with every address behind
// the cut moved, and programs must run on them under the emulator, lazily
// and with immediate binding, exactly as on the originals.
#include <gtest/gtest.h>

#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "elf_editor.h"
#include "machines.h"
#include "readelf_compare.h"
#include "test_support.h"
#include "unused_names.h"

namespace strgc_test {
namespace {

const char* const kProbes[] = {"probe-c", "probe-cxx"};
const char* const kLibraries[] = {"libc.so.6", "libgcc_s.so.1", "libstdc++.so.6"};
// Loaded by the probes but left as shipped.
const char* const kUntouched[] = {"libm.so.6"};

std::string shipped(const Machine& m, const std::string& name) {
  return std::string(m.sysroot) + "/lib/" + name;
}

std::string probe(const Machine& m, const char* name) {
  return fixture_root() + "/" + m.arch + "/system/" + name;
}

std::vector<std::string> system_libraries(const Machine& m) {
  std::vector<std::string> names(std::begin(kLibraries), std::end(kLibraries));
  names.insert(names.begin(), m.loader);
  return names;
}

// Every name that some other object of the set imports stays.
std::set<std::string> names_in_use(const Machine& m, const std::string& library) {
  std::vector<std::string> users;
  for (const std::string& name : system_libraries(m)) {
    if (name != library) users.push_back(shipped(m, name));
  }
  for (const char* name : kUntouched) users.push_back(shipped(m, name));
  for (const char* name : kProbes) users.push_back(probe(m, name));
  return imported_names(users);
}

// Writes the library with its unused export names cleared to `path`.
void make_unused_strings(const Machine& m, const std::string& library, const std::string& path) {
  std::string bytes = read_file(shipped(m, library));
  ASSERT_GT(clear_unused_export_names(&bytes, names_in_use(m, library)), 0u) << library;
  write_file(path, bytes);
}

struct LibraryCase {
  const Machine* machine;
  std::string library;
  // False where the freed strings are fewer than the page that separate code
  // and read-only segments need for any move.
  bool shrinks;
};

void PrintTo(const LibraryCase& c, std::ostream* os) {
  *os << c.machine->arch << "/" << c.library;
}

class SystemLibraryTest : public testing::TestWithParam<LibraryCase> {};

TEST_P(SystemLibraryTest, CollectsTheUnusedStringsAndMovesEverythingBehindThem) {
  const LibraryCase& c = GetParam();
  ASSERT_TRUE(file_exists(probe(*c.machine, "probe-c"))) << "missing fixtures";
  TempDir dir;
  std::string before_path = dir.file("before-" + c.library), path = dir.file(c.library);
  make_unused_strings(*c.machine, c.library, before_path);
  copy_file(before_path, path);
  std::string before = read_file(before_path);

  RunResult r = run({strgc_program(), path});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string after = read_file(path);
  size_t collected = before.size() - after.size();
  RecordProperty("bytes_collected", std::to_string(collected));
  std::cout << c.machine->arch << " " << c.library << ": " << collected << " bytes collected\n";
  if (!c.shrinks) {
    EXPECT_EQ(r.err, "Couldn't GC any strings, exiting.\n");
    EXPECT_TRUE(after == before);
    return;
  }
  EXPECT_EQ(r.err, "");
  ASSERT_GT(collected, 0u);

  SectionPlace strings = find_section(before_path, ".dynstr");
  Move move{strings.offset + strings.size, static_cast<uint32_t>(collected)};
  uint32_t new_strsz = 0;
  EXPECT_EQ(compare_dynamic(readelf("-d", before_path), readelf("-d", path), move, &new_strsz), "");
  std::string syms_before = readelf("--dyn-syms", before_path);
  EXPECT_EQ(compare_dyn_syms(syms_before, readelf("--dyn-syms", path), move), "");
  EXPECT_EQ(compare_relocs(readelf("-r", before_path), readelf("-r", path), move, syms_before), "");
  EXPECT_EQ(compare_versions(readelf("-V", before_path), readelf("-V", path), move), "");
  expect_ppc_got_holds_dynamic(after);
}

std::vector<LibraryCase> library_cases() {
  std::vector<LibraryCase> cases;
  for (const Machine* m : {&kI686, &kPowerPc}) {
    for (const std::string& name : system_libraries(*m)) {
      // The i686 loader and libgcc_s have well under a page of strings.
      bool small = m == &kI686 && (name == m->loader || name == "libgcc_s.so.1");
      cases.push_back({m, name, !small});
    }
  }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(CrossToolchains, SystemLibraryTest, testing::ValuesIn(library_cases()),
                         [](const testing::TestParamInfo<LibraryCase>& info) {
                           std::string name = std::string(info.param.machine->arch) + "_" +
                                              info.param.library;
                           for (char& ch : name) {
                             if (!isalnum(static_cast<unsigned char>(ch))) ch = '_';
                           }
                           return name;
                         });

// glibc's i686 objects use packed relative relocations; a broken table there
// is refused before anything is written.
TEST(SystemLibraryPackedRelocations, BitmapBeforeAnyAddressIsRefused) {
  TempDir dir;
  std::string path = dir.file("libc.so.6");
  make_unused_strings(kI686, "libc.so.6", path);
  std::string bytes = read_file(path);
  {
    Editor editor(&bytes);
    uint32_t table = 0;
    ASSERT_EQ(editor.layout().address_to_offset(editor.dynamic_value(strgc::elf::kDtRelr), 4, &table),
              strgc::AddressLookup::kFound);
    editor.image().put_u32(table, 0x3);
  }
  write_file(path, bytes);
  RunResult r = run({strgc_program(), path});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "Corrupt ELF file: a DT_RELR bitmap precedes the first address\n");
  EXPECT_TRUE(read_file(path) == bytes);
}

class SystemProgramTest : public testing::TestWithParam<const Machine*> {
 protected:
  // Runs a probe with the loader and libraries of `root`, searched there
  // before the host's own 32-bit libraries.
  RunResult run_probe(const std::string& root, const char* name, bool bind_now,
                      bool list_objects = false) {
    const Machine& m = *GetParam();
    std::vector<std::string> argv = {m.qemu, "-L", root, "-E", "LD_LIBRARY_PATH=/lib",
                                     "-E", "PROBE_VALUE=probed"};
    if (bind_now) argv.insert(argv.end(), {"-E", "LD_BIND_NOW=1"});
    if (list_objects) argv.insert(argv.end(), {"-E", "LD_TRACE_LOADED_OBJECTS=1"});
    argv.push_back(probe(m, name));
    return run(argv);
  }
};

TEST_P(SystemProgramTest, ProgramsRunOnTheRewrittenLoaderAndLibraries) {
  const Machine& m = *GetParam();
  ASSERT_TRUE(file_exists(probe(m, "probe-c"))) << "missing fixtures";
  TempDir root;
  std::string lib = root.file("lib");
  ASSERT_EQ(run({"mkdir", lib}).status, 0);
  for (const std::string& name : system_libraries(m)) {
    std::string path = lib + "/" + name;
    make_unused_strings(m, name, path);
    RunResult r = run({strgc_program(), path});
    ASSERT_EQ(r.status, 0) << name << ": " << r.err;
  }
  for (const char* name : kUntouched) copy_file(shipped(m, name), lib + "/" + name);

  // Every object the probe loads comes from the rewritten root.
  RunResult listed = run_probe(root.path(), "probe-cxx", false, true);
  ASSERT_EQ(listed.status, 0) << listed.err;
  for (const std::string& name : system_libraries(m)) {
    EXPECT_NE(listed.out.find("/lib/" + name), std::string::npos) << listed.out;
  }
  EXPECT_EQ(listed.out.find("/lib32"), std::string::npos) << listed.out;
  EXPECT_EQ(listed.out.find("/usr/"), std::string::npos) << listed.out;

  for (const char* name : kProbes) {
    RunResult expected = run_probe(m.sysroot, name, false);
    ASSERT_EQ(expected.status, 0) << name << ": " << expected.err;
    ASSERT_NE(expected.out, "");
    for (bool bind_now : {false, true}) {
      RunResult r = run_probe(root.path(), name, bind_now);
      EXPECT_EQ(r.status, 0) << name << " bind_now=" << bind_now << "\n" << r.err;
      EXPECT_EQ(r.out, expected.out) << name << " bind_now=" << bind_now;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(CrossToolchains, SystemProgramTest, testing::Values(&kI686, &kPowerPc),
                         [](const testing::TestParamInfo<const Machine*>& info) {
                           return std::string(info.param->arch);
                         });

}  // namespace
}  // namespace strgc_test
