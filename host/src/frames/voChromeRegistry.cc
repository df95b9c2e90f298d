/*
 * Maps chrome addresses to file paths through a table from package name to directory. One mutex
 * guards the table, and each function takes it only after checking its arguments. Resolving builds
 * a path but does not look whether the file exists.
 */
#include "host/voChromeRegistry.h"

#include <map>
#include <mutex>

namespace {

std::mutex gMutex;
std::map<std::string, std::string>& Packages() {
  static std::map<std::string, std::string> packages;
  return packages;
}

}  // namespace

voresult VO_RegisterChromePackage(const char* package, const char* directory) {
  if (!package || !directory) return VO_ERROR_NULL_POINTER;
  if (!*package) return VO_ERROR_INVALID_ARG;
  std::lock_guard<std::mutex> lock(gMutex);
  // Registering a name again replaces its directory.
  Packages()[package] = directory;
  return VO_OK;
}

voresult VO_UnregisterChromePackage(const char* package) {
  if (!package) return VO_ERROR_NULL_POINTER;
  std::lock_guard<std::mutex> lock(gMutex);
  return Packages().erase(package) ? VO_OK : VO_ERROR_FAILURE;
}

voresult VO_ResolveChromeURL(const char* address, std::string* path) {
  if (!address || !path) return VO_ERROR_NULL_POINTER;
  std::string s(address);
  const std::string prefix = "chrome://";
  if (s.compare(0, prefix.size(), prefix) != 0) return VO_ERROR_FILE_NOT_FOUND;
  s = s.substr(prefix.size());
  // Cut before looking for slashes, so one inside a query or fragment is not taken for part of the
  // path. After the scheme, pkg/content/ui/main.html?x=1 gives package pkg and, below its
  // directory, ui/main.html.
  size_t cut = s.find_first_of("?#");
  if (cut != std::string::npos) s.resize(cut);
  size_t slash = s.find('/');
  if (slash == std::string::npos) return VO_ERROR_FILE_NOT_FOUND;
  std::string package = s.substr(0, slash);
  std::string rest = s.substr(slash + 1);
  const std::string part = "content/";
  if (rest.compare(0, part.size(), part) != 0) return VO_ERROR_FILE_NOT_FOUND;
  rest = rest.substr(part.size());
  if (rest.empty()) return VO_ERROR_FILE_NOT_FOUND;
  // No way out of the package directory.
  size_t start = 0;
  while (start <= rest.size()) {
    size_t end = rest.find('/', start);
    // Whole segments are compared: ui/../x stops at its second segment, while a name like a..b
    // passes.
    std::string segment = rest.substr(start, end == std::string::npos ? end : end - start);
    if (segment == "..") return VO_ERROR_FILE_NOT_FOUND;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  std::lock_guard<std::mutex> lock(gMutex);
  auto it = Packages().find(package);
  if (it == Packages().end()) return VO_ERROR_FILE_NOT_FOUND;
  *path = it->second + "/" + rest;
  return VO_OK;
}

void VO_ClearChromePackages() {
  std::lock_guard<std::mutex> lock(gMutex);
  Packages().clear();
}
