// Opens a font-renderer module file, finds its descriptor by the module name
// and refuses the module unless its version record is one this renderer can
// use.
#pragma once

#include <memory>
#include <string>

#include "fontrender/module.h"

namespace fontrender {

class LoadedModule {
 public:
  // Opens `path` and looks up "<name>ModuleData" in it. On failure returns
  // null and puts a one-line reason into *error (when given).
  static std::unique_ptr<LoadedModule> open(const std::string& path, const std::string& name,
                                            std::string* error);

  ~LoadedModule();
  LoadedModule(const LoadedModule&) = delete;
  LoadedModule& operator=(const LoadedModule&) = delete;

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  const FrModuleVersion& version() const { return *data_->vers; }

  // Calls the module's setup function with `args` and returns its result.
  int setup(void* args);

  // Any other symbol the module exports, or null.
  void* symbol(const char* symbol_name) const;

 private:
  LoadedModule(void* handle, const FrModuleData* data, std::string path, std::string name);

  void* handle_;
  const FrModuleData* data_;
  std::string path_;
  std::string name_;
};

}  // namespace fontrender
