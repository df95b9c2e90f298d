/*
 * Builds the replacement under a temporary name, gives it the original's metadata, and only then
 * renames it over the resolved target. NewFile owns the descriptor and the name throughout, so an
 * early return at any step closes and deletes the unfinished file. The helpers report failure
 * through errno, which becomes part of the returned message before NewFile's destructor can
 * disturb it.
 */
#include "replace_file.h"

#include <fcntl.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "elf_error.h"

namespace strgc {

namespace {

// The new file until it has replaced the original: removed on every failure.
class NewFile {
 public:
  explicit NewFile(const std::string& target) : path_(temporary_name(target)) {
    // mkostemp fills in the X's inside path_ itself, so path_ holds the real name from here on.
    // The file starts with mode 0600 and stays private until fchmod.
    fd_ = mkostemp(&path_[0], O_CLOEXEC);
    created_ = fd_ >= 0;
  }
  ~NewFile() {
    if (fd_ >= 0) close(fd_);
    if (created_ && !renamed_) unlink(path_.c_str());
  }
  NewFile(const NewFile&) = delete;
  NewFile& operator=(const NewFile&) = delete;

  bool created() const { return created_; }
  int fd() const { return fd_; }
  const std::string& path() const { return path_; }
  bool close_fd() {
    int fd = fd_;
    // Cleared before the close, so the destructor cannot close the same number a second time, even
    // when this close fails.
    fd_ = -1;
    return close(fd) == 0;
  }
  void renamed() { renamed_ = true; }

 private:
  // A hidden name next to the target, so the rename stays in one file system.
  static std::string temporary_name(const std::string& target) {
    // For "/lib/libx.so" the folder keeps its slash and the result is
    // "/lib/.libx.so.strgc-XXXXXX".
    size_t slash = target.rfind('/');
    std::string dir = slash == std::string::npos ? "." : target.substr(0, slash + 1);
    std::string base = slash == std::string::npos ? target : target.substr(slash + 1);
    if (dir == ".") dir = "./";
    return dir + "." + base + ".strgc-XXXXXX";
  }

  std::string path_;
  int fd_ = -1;
  bool created_ = false;
  bool renamed_ = false;
};

// A write may take only part of the data, so the loop resumes at `done`. A write of zero bytes
// would repeat forever, so it becomes EIO, which also gives the caller an errno to print.
bool write_all(int fd, const Piece& piece) {
  size_t done = 0;
  while (done < piece.size) {
    ssize_t n = write(fd, piece.data + done, piece.size - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) {
      errno = EIO;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

// Copies every extended attribute the original shows us. Attributes that
// cannot be kept fail the replacement rather than silently going missing.
std::string copy_extended_attributes(int from, int to) {
  // A size of 0 only asks how long the name list is. ENOTSUP means the file system has no
  // attributes, so there are none to lose.
  ssize_t size = flistxattr(from, nullptr, 0);
  if (size < 0) {
    if (errno == ENOTSUP) return "";
    return format_message("cannot list its extended attributes: %s", std::strerror(errno));
  }
  // The extra byte keeps the buffer size above zero: with size 0 the second call would again only
  // report a length.
  std::vector<char> names(static_cast<size_t>(size) + 1);
  size = flistxattr(from, names.data(), names.size());
  if (size < 0) {
    return format_message("cannot list its extended attributes: %s", std::strerror(errno));
  }
  for (const char* name = names.data(); name < names.data() + size;
       name += std::strlen(name) + 1) {
    ssize_t length = fgetxattr(from, name, nullptr, 0);
    std::vector<char> value(length > 0 ? static_cast<size_t>(length) : 1);
    if (length >= 0) length = fgetxattr(from, name, value.data(), value.size());
    if (length < 0 || fsetxattr(to, name, value.data(), static_cast<size_t>(length), 0) != 0) {
      return format_message("cannot keep its extended attribute %s: %s", name,
                            std::strerror(errno));
    }
  }
  return "";
}

std::string failure(const char* path, const std::string& what) {
  return format_message("Cannot rewrite file %s: %s; the file is unchanged", path, what.c_str());
}

std::string failure_errno(const char* path, const char* what) {
  return failure(path, format_message("%s: %s", what, std::strerror(errno)));
}

}  // namespace

std::string replace_file(const char* path, int original_fd, const struct stat& original,
                         const Piece& head, const Piece& tail) {
  // Renaming over a symbolic link would replace the link, so the file it
  // leads to is replaced instead.
  char* resolved = realpath(path, nullptr);
  if (resolved == nullptr) return failure_errno(path, "cannot resolve its path");
  std::string target = resolved;
  std::free(resolved);
  struct stat now;
  // Device and inode together identify the file that was read, so a path that now leads to another
  // file is refused.
  if (stat(target.c_str(), &now) != 0 || now.st_dev != original.st_dev ||
      now.st_ino != original.st_ino) {
    return failure(path, "it was replaced while being read");
  }

  NewFile file(target);
  if (!file.created()) return failure_errno(path, "cannot create a new file next to it");
  if (!write_all(file.fd(), head) || !write_all(file.fd(), tail)) {
    return failure_errno(path, "cannot write the new file");
  }
  // Ownership first: changing it clears set-id bits and file capabilities,
  // which the mode and the attributes then put back.
  if (fchown(file.fd(), original.st_uid, original.st_gid) != 0) {
    return failure_errno(path, "cannot keep its owner and group");
  }
  // The mask keeps the permission, set-id and sticky bits and drops the file type bits.
  if (fchmod(file.fd(), original.st_mode & 07777) != 0) {
    return failure_errno(path, "cannot keep its mode");
  }
  std::string attributes = copy_extended_attributes(original_fd, file.fd());
  if (!attributes.empty()) return failure(path, attributes);
  // Flushed before the rename, so that a crash cannot leave the target's name on a file whose data
  // never reached the disk.
  if (fsync(file.fd()) != 0) return failure_errno(path, "cannot flush the new file");
  if (!file.close_fd()) return failure_errno(path, "cannot close the new file");
  if (rename(file.path().c_str(), target.c_str()) != 0) {
    return failure_errno(path, "cannot rename the new file over it");
  }
  // The temporary name is gone now, so the destructor must not unlink it.
  file.renamed();
  return "";
}

}  // namespace strgc
