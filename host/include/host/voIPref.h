// Preferences: named boolean, integer and string settings, read from
// preference files of lines such as
//   pref("security.checkscriptedaccess", true);
//   user_pref("javascript.security_policy", "default");
#ifndef HOST_VOIPREF_H
#define HOST_VOIPREF_H

#include "host/voInterface.h"
#include "host/voString.h"

#define VO_PREF_CONTRACTID "@orva-host.org/preferences;1"

// The boolean preference that turns on the host's checks of scripted access
// to components.
#define VO_PREF_CHECK_SCRIPTED_ACCESS "security.checkscriptedaccess"

class voIPref : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a33-3b1d-4c2e-9f4a-6d8b2c0e1033}")
  // An unset preference, or one of another type, gives VO_ERROR_FAILURE and
  // leaves the out value alone.
  virtual voresult GetBoolPref(const char* name, bool* result) = 0;
  virtual voresult GetIntPref(const char* name, int32_t* result) = 0;
  // A new string from the host allocator; the caller frees it with PR_Free.
  virtual voresult GetCharPref(const char* name, char** result) = 0;
  virtual voresult SetBoolPref(const char* name, bool value) = 0;
  virtual voresult SetIntPref(const char* name, int32_t value) = 0;
  virtual voresult SetCharPref(const char* name, const char* value) = 0;
  virtual voresult ClearPref(const char* name) = 0;
  virtual voresult HasPref(const char* name, bool* result) = 0;
  // Reads a preference file; settings in it replace earlier ones. A
  // missing file gives VO_ERROR_FILE_NOT_FOUND; a malformed line is
  // reported on standard error with its line number and skipped, and the
  // call then gives VO_ERROR_FAILURE after reading the rest.
  virtual voresult ReadPrefFile(const char* path) = 0;
  // Writes every preference as user_pref lines.
  virtual voresult WritePrefFile(const char* path) = 0;
};

#endif
