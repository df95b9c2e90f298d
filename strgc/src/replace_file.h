// Replaces a file with new contents without ever exposing a partly written
// file: the contents go to a new file in the same folder, which takes over
// the original's mode, owner, group and extended attributes (file
// capabilities and ACLs among them), is flushed to disk, and is then renamed
// over the original. A program that has the old file mapped keeps its pages,
// and other hard links keep the old contents.
#pragma once

#include <sys/stat.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace strgc {

struct Piece {
  const uint8_t* data;
  size_t size;
};

// `path` names the file (a symbolic link is followed, and the link stays);
// `original_fd` is open on it and `original` is its fstat. Returns an empty
// string on success, else a message that says what failed; the original is
// then unchanged and the new file removed.
std::string replace_file(const char* path, int original_fd, const struct stat& original,
                         const Piece& head, const Piece& tail);

}  // namespace strgc
