/*
 * Loads a module file, checks its descriptor and wraps both in an object that owns the library
 * handle. Nothing from the descriptor is called until every check has passed; each failure after
 * loading closes the file again. The descriptor lives inside the loaded file, so it and all it
 * points to are valid as long as the object.
 */
#include "fontrender/loader.h"

#include <dlfcn.h>

#include <cstdio>
#include <cstring>
#include <utility>

namespace fontrender {
namespace {

std::string hex32(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "0x%08x", value);
  return text;
}

// Building a std::string from a null pointer is undefined, so a missing text gets its own wording.
std::string quoted(const char* text) {
  return text == nullptr ? std::string("(none)") : "\"" + std::string(text) + "\"";
}

bool same_text(const char* text, const char* expected) {
  return text != nullptr && std::strcmp(text, expected) == 0;
}

// Returns an empty string when the descriptor describes a usable module.
std::string check_descriptor(const FrModuleData& data, const std::string& name) {
  const std::string prefix = "module \"" + name + "\": ";
  const FrModuleVersion* vers = data.vers;
  if (vers == nullptr) return prefix + "descriptor has no version record";
  // Checked before any other field: with the wrong words the record may have another layout, and
  // its text pointers could not be followed.
  if (vers->modinfo_magic1 != FR_MODINFO_MAGIC1 || vers->modinfo_magic2 != FR_MODINFO_MAGIC2) {
    return prefix + "version record has wrong magic numbers " + hex32(vers->modinfo_magic1) + " " +
           hex32(vers->modinfo_magic2) + " (expected " + hex32(FR_MODINFO_MAGIC1) + " " +
           hex32(FR_MODINFO_MAGIC2) + "); not a module for this renderer";
  }
  // Compared exactly, unlike charset names: "koi8" does not match "KOI8".
  if (!same_text(vers->modname, name.c_str())) {
    return prefix + "version record names the module " + quoted(vers->modname);
  }
  if (!same_text(vers->abi_class, FR_ABI_CLASS_FONT_RENDERER)) {
    return prefix + "ABI class " + quoted(vers->abi_class) + " is not \"" +
           FR_ABI_CLASS_FONT_RENDERER + "\"";
  }
  if (vers->abi_version != FR_ABI_FONT_RENDERER_VERSION) {
    return prefix + "ABI version " + std::to_string(vers->abi_version) +
           " is not supported (this renderer provides " +
           std::to_string(FR_ABI_FONT_RENDERER_VERSION) + ")";
  }
  if (data.setup == nullptr) return prefix + "descriptor has no setup function";
  return {};
}

}  // namespace

std::unique_ptr<LoadedModule> LoadedModule::open(const std::string& path, const std::string& name,
                                                 std::string* error) {
  std::string ignored;
  // Gives the messages below a place to go, so no failure path has to test for null.
  if (error == nullptr) error = &ignored;
  if (name.empty()) {
    *error = "no module name given";
    return nullptr;
  }

  // Resolve everything now so that a module needing a core function we lack
  // fails here, with the linker's reason, instead of later in mid-render.
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) {
    const char* reason = dlerror();
    *error = "cannot load module file: " + std::string(reason ? reason : path);
    return nullptr;
  }

  const std::string descriptor_name = name + "ModuleData";
  dlerror();
  auto* data = static_cast<const FrModuleData*>(dlsym(handle, descriptor_name.c_str()));
  if (data == nullptr) {
    *error = path + ": no module descriptor \"" + descriptor_name + "\"";
    dlclose(handle);
    return nullptr;
  }

  // The message is a string of its own and stays valid after dlclose unmaps the record it
  // describes.
  std::string problem = check_descriptor(*data, name);
  if (!problem.empty()) {
    *error = path + ": " + problem;
    dlclose(handle);
    return nullptr;
  }
  // The constructor is private, which std::make_unique could not reach. From here on the object
  // closes the handle.
  return std::unique_ptr<LoadedModule>(new LoadedModule(handle, data, path, name));
}

LoadedModule::LoadedModule(void* handle, const FrModuleData* data, std::string path,
                           std::string name)
    : handle_(handle), data_(data), path_(std::move(path)), name_(std::move(name)) {}

LoadedModule::~LoadedModule() {
  // Teardown is optional, unlike setup. It has to run before dlclose, since both its code and the
  // descriptor belong to the module file.
  if (data_->teardown != nullptr) data_->teardown(this);
  dlclose(handle_);
}

int LoadedModule::setup(void* args) {
  // The module gets this object as its opaque handle, the same pointer that teardown receives
  // later.
  return data_->setup(this, args);
}

void* LoadedModule::symbol(const char* symbol_name) const {
  // The address is valid only until this object is destroyed.
  return dlsym(handle_, symbol_name);
}

}  // namespace fontrender
