// What the KOI8 code-conversion module exports to the font renderer.
#pragma once

#include <stdint.h>

#include "fontrender/codeconv.h"
#include "fontrender/module.h"

#define KOI8_EXPORT __attribute__((visibility("default")))

#ifdef __cplusplus
extern "C" {
#endif

KOI8_EXPORT extern const FrModuleVersion KOI8VersRec;
KOI8_EXPORT extern const FrModuleData KOI8ModuleData;
KOI8_EXPORT extern const char* const releaseID;

KOI8_EXPORT extern const CharSetRelation charSetRelations[];
KOI8_EXPORT extern const MapIDRelation mapIDRelations[];

KOI8_EXPORT int KOI8Setup(void* module, void* args);
KOI8_EXPORT int KOI8_entrypoint(const FontCharsetRequest* request, const FontCmapList* face,
                                CodeConvResult* result);

// KOI8-U (RFC 2319) and KOI8-RU; codes they share with KOI8-R are left to
// the core's cc_koi8_r_to_ucs2.
KOI8_EXPORT uint16_t cc_koi8_u_to_ucs2(uint16_t code);
KOI8_EXPORT uint16_t cc_koi8_ru_to_ucs2(uint16_t code);

#ifdef __cplusplus
}
#endif
