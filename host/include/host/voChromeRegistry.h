// Where the host finds package files: "chrome://<package>/content/<path>"
// names <directory>/<path> for the directory registered for the package.
#ifndef HOST_VOCHROMEREGISTRY_H
#define HOST_VOCHROMEREGISTRY_H

#include <string>

#include "host/votypes.h"

voresult VO_RegisterChromePackage(const char* package, const char* directory);
voresult VO_UnregisterChromePackage(const char* package);
// The file that a chrome address names. Addresses outside a registered
// package, of another part than "content", or with ".." segments give
// VO_ERROR_FILE_NOT_FOUND.
voresult VO_ResolveChromeURL(const char* address, std::string* path);

#endif
