// Where the terminal component and its page are: beside an installed
// program, or in the build tree the program was built in.
#ifndef VORNIX_APP_VORNIXINSTALLPATHS_H
#define VORNIX_APP_VORNIXINSTALLPATHS_H

#include <string>

struct VornixInstallPaths {
  std::string module;      // the component module (a shared object)
  std::string contentDir;  // the "vornix" chrome package's folder
};

bool FindVornixInstallPaths(VornixInstallPaths* paths, std::string* error);

#endif
