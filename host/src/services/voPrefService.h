// The preferences service.
#ifndef HOST_SRC_SERVICES_VOPREFSERVICE_H
#define HOST_SRC_SERVICES_VOPREFSERVICE_H

#include <map>
#include <string>
#include <variant>

#include "host/voIPref.h"
#include "host/voSupportsImpl.h"

// Stores preferences by name in one map that the getters, setters, file reader and file writer
// share. Values loaded from a file and values set by code are not told apart, so WritePrefFile
// writes out both.
class voPrefService final : public voSupportsImpl<voPrefService, voIPref> {
 public:
  static const voCID& CID();

  voresult GetBoolPref(const char* name, bool* result) override;
  voresult GetIntPref(const char* name, int32_t* result) override;
  voresult GetCharPref(const char* name, char** result) override;
  voresult SetBoolPref(const char* name, bool value) override;
  voresult SetIntPref(const char* name, int32_t value) override;
  voresult SetCharPref(const char* name, const char* value) override;
  voresult ClearPref(const char* name) override;
  voresult HasPref(const char* name, bool* result) override;
  voresult ReadPrefFile(const char* path) override;
  voresult WritePrefFile(const char* path) override;

  // Parses preference-file text; returns the number of malformed lines.
  int ParseText(const std::string& text, const std::string& source);

 private:
  // The alternative held is the preference's type, and the getters fail on any other.
  typedef std::variant<bool, int32_t, std::string> Value;
  // Ordered by name, which fixes the order of the lines in a written file.
  std::map<std::string, Value> prefs_;
};

#endif
