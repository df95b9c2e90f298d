#include "voDisplayStyleFiles.h"

#include <glib.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cstring>
#include <memory>

namespace {

struct MediaType {
  const char* extension;
  const char* type;
};

// Bigger files are not served: a stylesheet's images and fonts are small.
constexpr gsize kMaxStyleFile = 16u << 20;

template <size_t N>
const char* TypeOf(const std::string& name, const MediaType (&types)[N]) {
  for (const auto& t : types) {
    size_t e = strlen(t.extension);
    if (name.size() > e && g_ascii_strcasecmp(name.c_str() + name.size() - e, t.extension) == 0)
      return t.type;
  }
  return nullptr;
}

// The real path (symbolic links followed), or "" when there is none.
std::string RealPath(const std::string& path) {
  std::unique_ptr<char, decltype(&free)> real(realpath(path.c_str(), nullptr), &free);
  return real ? std::string(real.get()) : std::string();
}

// `relative` decoded segment by segment and joined with "/", or "" when a
// segment is not a plain name.
std::string PlainRelativePath(const std::string& relative) {
  std::string joined;
  size_t start = 0;
  while (true) {
    size_t end = relative.find('/', start);
    std::string segment = relative.substr(start, end == std::string::npos ? end : end - start);
    // Refuses "%2F", "%00" and malformed escapes.
    std::unique_ptr<char, decltype(&g_free)> decoded(
        g_uri_unescape_string(segment.c_str(), "/"), &g_free);
    if (!decoded) return std::string();
    std::string name = decoded.get();
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos)
      return std::string();
    joined += (joined.empty() ? "" : "/") + name;
    if (end == std::string::npos) return joined;
    start = end + 1;
  }
}

}  // namespace

const char* VO_DisplayImageType(const std::string& name) {
  static const MediaType kImages[] = {
      {".png", "image/png"},   {".gif", "image/gif"},   {".jpg", "image/jpeg"},
      {".jpeg", "image/jpeg"}, {".webp", "image/webp"}, {".bmp", "image/bmp"},
      {".ico", "image/x-icon"}};
  return TypeOf(name, kImages);
}

const char* VO_DisplayFontType(const std::string& name) {
  static const MediaType kFonts[] = {
      {".woff2", "font/woff2"}, {".woff", "font/woff"}, {".ttf", "font/ttf"}, {".otf", "font/otf"}};
  return TypeOf(name, kFonts);
}

bool VO_ReadStyleFile(const std::string& directory, const std::string& relative,
                      std::string* data, const char** type) {
  if (directory.empty()) return false;
  std::string name = PlainRelativePath(relative);
  if (name.empty()) return false;
  const char* media = VO_DisplayImageType(name);
  if (!media) media = VO_DisplayFontType(name);
  if (!media) return false;
  std::string root = RealPath(directory);
  std::string file = RealPath(directory + "/" + name);
  // Below the directory as it really is: a link out of it is refused.
  if (root.empty() || file.size() <= root.size() + 1 || file.compare(0, root.size(), root) != 0 ||
      (root != "/" && file[root.size()] != '/'))
    return false;
  // The name the browser asked for decides the type, and the file behind a
  // link must carry one of the same kind.
  if (!VO_DisplayImageType(file) && !VO_DisplayFontType(file)) return false;
  struct stat info {};
  if (stat(file.c_str(), &info) != 0 || !S_ISREG(info.st_mode) ||
      static_cast<gsize>(info.st_size) > kMaxStyleFile)
    return false;
  gchar* contents = nullptr;
  gsize size = 0;
  if (!g_file_get_contents(file.c_str(), &contents, &size, nullptr)) return false;
  data->assign(contents, size);
  g_free(contents);
  *type = media;
  return true;
}
