#include "rewrite_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "collector.h"
#include "elf_error.h"
#include "replace_file.h"

namespace strgc {

namespace {

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// The whole file, read into private anonymous memory: every change is made
// on this copy, and the file is written only once the rewrite has succeeded.
// The copy starts on a huge-page boundary and asks for huge pages, which
// saves most page faults on multi-megabyte objects where the kernel obliges.
class FileCopy {
 public:
  explicit FileCopy(size_t size) : size_(size) {
    if (size == 0) return;
    mapped_size_ = size + kHugePage;
    mapped_ =
        mmap(nullptr, mapped_size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped_ == MAP_FAILED) return;
    uintptr_t start = (reinterpret_cast<uintptr_t>(mapped_) + kHugePage - 1) & ~(kHugePage - 1);
    data_ = reinterpret_cast<uint8_t*>(start);
    madvise(data_, size_, MADV_HUGEPAGE);
  }
  ~FileCopy() {
    if (mapped_ != MAP_FAILED) munmap(mapped_, mapped_size_);
  }
  FileCopy(const FileCopy&) = delete;
  FileCopy& operator=(const FileCopy&) = delete;
  bool ok() const { return data_ != nullptr; }
  uint8_t* data() const { return data_; }

 private:
  static constexpr uintptr_t kHugePage = uintptr_t{2} << 20;
  size_t size_;
  size_t mapped_size_ = 0;
  void* mapped_ = MAP_FAILED;
  uint8_t* data_ = nullptr;
};

bool read_all(int fd, uint8_t* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    ssize_t n = pread(fd, data + done, size - done, static_cast<off_t>(done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

void print_lines(FILE* err, const Messages& messages) {
  for (const std::string& line : messages.lines()) std::fprintf(err, "%s\n", line.c_str());
}

}  // namespace

int rewrite_file(const char* path, FILE* err) {
  // Opened for writing although only read: who may not write the file may
  // not have it replaced either.
  FileDescriptor fd(open(path, O_RDWR | O_CLOEXEC | O_NOCTTY));
  if (fd.get() < 0) {
    std::fprintf(err, "Cannot open file %s\n", path);
    return 1;
  }
  struct stat st;
  if (fstat(fd.get(), &st) != 0) {
    std::fprintf(err, "Cannot stat file %s\n", path);
    return 1;
  }
  if (!S_ISREG(st.st_mode)) {
    std::fprintf(err, "%s is not a regular file\n", path);
    return 1;
  }
  size_t size = static_cast<size_t>(st.st_size);
  FileCopy copy(size);
  if (!copy.ok()) {
    std::fprintf(err, "Cannot mmap file %s\n", path);
    return 1;
  }
  if (!read_all(fd.get(), copy.data(), size)) {
    std::fprintf(err, "Cannot read file %s\n", path);
    return 1;
  }

  Messages messages;
  CollectResult result;
  try {
    result = collect_dynamic_strings(copy.data(), size, messages);
  } catch (const ElfError& error) {
    print_lines(err, messages);
    std::fprintf(err, "%s\n", error.what());
    return 1;
  }
  print_lines(err, messages);
  if (result.outcome == Outcome::kNothingToCollect) {
    std::fprintf(err, "Couldn't GC any strings, exiting.\n");
    return 0;
  }
  // The head keeps its offsets and the tail moves down over the cut.
  std::string failure = replace_file(path, fd.get(), st, Piece{copy.data(), result.cut_start},
                                     Piece{copy.data() + result.cut_end, size - result.cut_end});
  if (!failure.empty()) {
    std::fprintf(err, "%s\n", failure.c_str());
    return 1;
  }
  return 0;
}

}  // namespace strgc
