// The module's identity for the renderer's loader and its setup entry point.
#include "koi8/koi8.h"

extern "C" {

const char* const releaseID = "KOI8 code converters for the TrueType font renderer, release 1.3.0";

// The 1, 3, 0 below is the same version that releaseID spells out as text, so the two have to
// change together.
const FrModuleVersion KOI8VersRec = {
    "KOI8",
    "Orva project",
    FR_MODINFO_MAGIC1,
    FR_MODINFO_MAGIC2,
    FR_SERVER_VERSION,
    1,
    3,
    0,
    FR_ABI_CLASS_FONT_RENDERER,
    FR_ABI_FONT_RENDERER_VERSION,
    FR_MODULE_CLASS_FONT_RENDERER,
    {0, 0, 0, 0},
};

const FrModuleData KOI8ModuleData = {&KOI8VersRec, KOI8Setup, nullptr};

int KOI8Setup(void* module, void* args) {
  (void)module;
  // Only the argument block itself is checked here. Null pointers inside it go on to
  // codeconv_search_map_id, and the module tests expect CODECONV_BAD_ARGS for those too.
  if (args == nullptr) return CODECONV_BAD_ARGS;
  const auto* words = static_cast<const CodeConvSetupArgs*>(args);
  return KOI8_entrypoint(words->request, words->face, words->result);
}

int KOI8_entrypoint(const FontCharsetRequest* request, const FontCmapList* face,
                    CodeConvResult* result) {
  return codeconv_search_map_id(request, charSetRelations, mapIDRelations, face, result);
}

}  // extern "C"
