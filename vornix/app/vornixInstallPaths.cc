#include "vornixInstallPaths.h"

#include <limits.h>
#include <unistd.h>

namespace {

bool Exists(const std::string& path) {
  return access(path.c_str(), R_OK) == 0;
}

std::string ProgramDir() {
  char buffer[PATH_MAX];
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "";
  std::string path(buffer, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

bool FindVornixInstallPaths(VornixInstallPaths* paths, std::string* error) {
  // An installed program finds its files relative to itself, so that the
  // installation can be moved; a program in the build tree uses the tree.
  const std::string dir = ProgramDir();
  const VornixInstallPaths candidates[] = {
      {dir + "/" VORNIX_INSTALLED_MODULE, dir + "/" VORNIX_INSTALLED_CONTENT_DIR},
      {VORNIX_BUILD_MODULE, VORNIX_BUILD_CONTENT_DIR},
  };
  for (const VornixInstallPaths& candidate : candidates) {
    if (Exists(candidate.module) && Exists(candidate.contentDir + "/vornix.html")) {
      *paths = candidate;
      return true;
    }
  }
  *error = "cannot find the terminal component (looked beside the program and in " +
           std::string(VORNIX_BUILD_MODULE) + ")";
  return false;
}
