// How strgc replaces a file: the result goes to a new file that is renamed
// over the original, so a failure part way leaves the original as it was,
// the file keeps its metadata, a symbolic link keeps leading to it, and other
// hard links keep the old contents.
#include <glib.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <set>
#include <string>
#include <vector>

#include "test_support.h"

namespace strgc_test {
namespace {

std::string plain_library() {
  return fixture_root() + "/i686/plain/libplain.so";
}

std::set<std::string> entries(const std::string& dir) {
  std::set<std::string> names;
  GDir* d = g_dir_open(dir.c_str(), 0, nullptr);
  if (d == nullptr) return names;
  while (const gchar* name = g_dir_read_name(d)) names.insert(name);
  g_dir_close(d);
  return names;
}

std::string get_attribute(const std::string& path, const char* name) {
  char value[256];
  ssize_t n = getxattr(path.c_str(), name, value, sizeof value);
  return n < 0 ? "<missing>" : std::string(value, static_cast<size_t>(n));
}

class FileReplacementTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(file_exists(plain_library())) << "missing fixture " << plain_library();
    original_ = read_file(plain_library());
    path_ = dir_.file("libplain.so");
    write_file(path_, original_);
  }

  TempDir dir_;
  std::string original_, path_;
};

TEST_F(FileReplacementTest, KeepsModeOwnerGroupAndExtendedAttributes) {
  bool root = geteuid() == 0;
  // Changing the owner clears set-id bits and file capabilities, so both are
  // in the test to catch metadata copied in the wrong order.
  ASSERT_EQ(chmod(path_.c_str(), root ? 04751 : 0751), 0);
  if (root) {
    ASSERT_EQ(chown(path_.c_str(), 1234, 2345), 0);
  }
  const std::string note = "kept";
  ASSERT_EQ(setxattr(path_.c_str(), "user.strgc-note", note.data(), note.size(), 0), 0)
      << "the temporary folder's file system has no extended attributes";
  // Version 2 capabilities: cap_net_bind_service permitted.
  const unsigned char capability[20] = {0, 0, 0, 2, 0, 4, 0, 0};
  bool has_capability =
      root && setxattr(path_.c_str(), "security.capability", capability, sizeof capability, 0) == 0;
  struct stat before;
  ASSERT_EQ(stat(path_.c_str(), &before), 0);
  std::string capability_before = get_attribute(path_, "security.capability");

  RunResult r = run({strgc_program(), path_});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_LT(read_file(path_).size(), original_.size());
  struct stat after;
  ASSERT_EQ(stat(path_.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino) << "the file was not replaced by a new one";
  EXPECT_EQ(after.st_mode, before.st_mode);
  EXPECT_EQ(after.st_uid, before.st_uid);
  EXPECT_EQ(after.st_gid, before.st_gid);
  EXPECT_EQ(get_attribute(path_, "user.strgc-note"), note);
  if (has_capability) {
    EXPECT_EQ(get_attribute(path_, "security.capability"), capability_before);
  }
  EXPECT_EQ(entries(dir_.path()), std::set<std::string>{"libplain.so"});
}

TEST_F(FileReplacementTest, SymbolicLinkLeadsToTheRewrittenFileAndHardLinksKeepTheOld) {
  std::string hard = dir_.file("hard-link.so"), soft = dir_.file("soft-link.so");
  ASSERT_EQ(link(path_.c_str(), hard.c_str()), 0);
  ASSERT_EQ(symlink("libplain.so", soft.c_str()), 0);

  RunResult r = run({strgc_program(), soft});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string rewritten = read_file(path_);
  EXPECT_LT(rewritten.size(), original_.size());
  struct stat link_stat;
  ASSERT_EQ(lstat(soft.c_str(), &link_stat), 0);
  EXPECT_TRUE(S_ISLNK(link_stat.st_mode)) << "the link was replaced by a file";
  EXPECT_TRUE(read_file(soft) == rewritten);
  EXPECT_TRUE(read_file(hard) == original_) << "another hard link must keep the old contents";
  EXPECT_EQ(entries(dir_.path()),
            (std::set<std::string>{"libplain.so", "hard-link.so", "soft-link.so"}));
}

TEST_F(FileReplacementTest, FailedWriteLeavesTheOriginalAndNoNewFile) {
  // The file size limit stops the new file half way (EFBIG, as a full disk
  // would with ENOSPC).
  std::string limit = "--fsize=" + std::to_string(original_.size() / 2);
  RunResult r = run({"prlimit", limit, strgc_program(), path_});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("Cannot rewrite file " + path_), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("the file is unchanged"), std::string::npos) << r.err;
  EXPECT_TRUE(read_file(path_) == original_);
  EXPECT_EQ(entries(dir_.path()), std::set<std::string>{"libplain.so"});
}

TEST_F(FileReplacementTest, FolderWithoutWriteAccessLeavesTheOriginal) {
  if (geteuid() != 0) GTEST_SKIP() << "needs root to run strgc as another user";
  // The file is writable by everyone, but its folder is not: no new file
  // can be made next to it. The program is copied where nobody can run it.
  TempDir tools;
  std::string program = tools.file("strgc");
  copy_file(strgc_program(), program);
  ASSERT_EQ(chmod(program.c_str(), 0755), 0);
  ASSERT_EQ(chmod(path_.c_str(), 0666), 0);
  RunResult r = run({program, path_}, {}, /*drop_root=*/true);
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot create a new file next to it"), std::string::npos) << r.err;
  EXPECT_TRUE(read_file(path_) == original_);
  EXPECT_EQ(entries(dir_.path()), std::set<std::string>{"libplain.so"});
}

TEST_F(FileReplacementTest, ProgramUsingTheLibraryKeepsRunningWhileItIsRewritten) {
  std::string program = fixture_root() + "/i686/plain/plain-wait-prog";
  ASSERT_TRUE(file_exists(program)) << "missing fixture " << program;
  std::vector<std::string> argv = {"qemu-i386", "-L", "/usr/i686-linux-gnu", "-E",
                                   "LD_LIBRARY_PATH=" + dir_.path(), program};
  RunResult undisturbed;
  {
    Child child(argv);
    child.finish_input("go\n");
    undisturbed = child.wait();
  }
  ASSERT_EQ(undisturbed.status, 0);

  Child child(argv);
  std::string first = child.read_line();
  ASSERT_NE(first, "");
  ASSERT_EQ(child.read_line(), "ready\n");
  RunResult r = run({strgc_program(), path_});
  ASSERT_EQ(r.status, 0) << r.err;
  ASSERT_LT(read_file(path_).size(), original_.size());
  child.finish_input("go\n");
  RunResult rest = child.wait();
  EXPECT_EQ(rest.status, 0) << "the running program failed after the rewrite";
  EXPECT_EQ(first + "ready\n" + rest.out, undisturbed.out);
}

}  // namespace
}  // namespace strgc_test
