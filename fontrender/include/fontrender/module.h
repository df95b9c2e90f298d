// Records through which a loadable font-renderer module describes itself.
//
// A module file exports one descriptor named "<ModuleName>ModuleData". The
// loader (see loader.h) finds it by that name, checks the version record it
// points to and only then calls the module's setup function.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Two fixed words at the same place in every version record. A file whose
// record lacks them was not built against these records at all.
#define FR_MODINFO_MAGIC1 0xef23fdc5u
#define FR_MODINFO_MAGIC2 0x10dc023au

// The release of the server the modules of this tree are built for.
#define FR_SERVER_VERSION 0x04000401u

// The interface a font-renderer module is written against, and its version.
#define FR_ABI_CLASS_FONT_RENDERER "XFree86 Font Renderer"
#define FR_ABI_FONT_RENDERER_VERSION 1u
#define FR_MODULE_CLASS_FONT_RENDERER "XFree86 Font Renderer"

typedef struct FrModuleVersion {
  const char* modname;
  const char* vendor;
  uint32_t modinfo_magic1;
  uint32_t modinfo_magic2;
  uint32_t server_version;
  uint8_t major_version;
  uint8_t minor_version;
  uint16_t patch_level;
  const char* abi_class;
  uint32_t abi_version;
  const char* module_class;
  uint32_t checksum[4];
} FrModuleVersion;

// `module` is the loader's handle of the module, `args` a record whose layout
// depends on the module class (CodeConvSetupArgs for code converters).
typedef int (*FrModuleSetupProc)(void* module, void* args);
typedef void (*FrModuleTeardownProc)(void* module);

typedef struct FrModuleData {
  const FrModuleVersion* vers;
  FrModuleSetupProc setup;
  FrModuleTeardownProc teardown;
} FrModuleData;

#ifdef __cplusplus
}
#endif
