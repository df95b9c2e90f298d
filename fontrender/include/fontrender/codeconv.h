// The renderer's code-conversion core: relation tables that a code-conversion
// module hands in, the search that picks a charset row and a TrueType
// character map for a font request, and the converters the core supplies
// itself.
#pragma once

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Maps one character code of a charset to a UCS-2 value.
typedef uint16_t (*CodeConverter)(uint16_t code);

// One charset a module supports. A table ends with an all-zero row.
typedef struct CharSetRelation {
  const char* registry;
  const char* reserved;  // always null; kept so the row layout stays fixed
  const char* encoding;
  int map_id;
  unsigned range_first;
  unsigned range_last;
  unsigned range2_first;  // a second range; 0-0 when there is none
  unsigned range2_last;
  unsigned default_char;
} CharSetRelation;

// TrueType cmap encoding ID that accepts every encoding of the platform.
#define CODECONV_ANY_ENCODING (-1)

// One acceptable character map of a map ID. Rows of the same map ID are tried
// in table order. A table ends with a row whose map_id is -1.
typedef struct MapIDRelation {
  int map_id;
  int platform_id;
  int encoding_id;
  CodeConverter converter;
  void* reserved;  // always null
} MapIDRelation;

#define CODECONV_END_OF_MAPS (-1)

// What a font asks for: the last two fields of its logical font name, e.g.
// registry "koi8" and encoding "u". Compared without regard to ASCII case,
// as font names are.
typedef struct FontCharsetRequest {
  const char* registry;
  const char* encoding;
} FontCharsetRequest;

// One TrueType character map of a font face.
typedef struct FontCmap {
  int platform_id;
  int encoding_id;
} FontCmap;

typedef struct FontCmapList {
  const FontCmap* cmaps;
  size_t count;
} FontCmapList;

// Outcome of a search. `charset` is set whenever a row matched, even when
// the face then offers no fitting cmap; the other fields only on success.
typedef struct CodeConvResult {
  const CharSetRelation* charset;
  const MapIDRelation* map;
  int cmap_index;  // index into FontCmapList::cmaps, -1 when none
  CodeConverter converter;
} CodeConvResult;

enum {
  CODECONV_FOUND = 0,
  CODECONV_NO_CHARSET = -1,  // no row for this registry and encoding
  CODECONV_NO_CMAP = -2,     // a row matched but the face has none of its maps
  CODECONV_BAD_ARGS = -3,    // a required pointer was null
};

// The record a code-conversion module's setup function receives; it hands
// the three words on to codeconv_search_map_id in this order.
typedef struct CodeConvSetupArgs {
  const FontCharsetRequest* request;
  const FontCmapList* face;
  CodeConvResult* result;
} CodeConvSetupArgs;

int codeconv_search_map_id(const FontCharsetRequest* request, const CharSetRelation* charsets,
                           const MapIDRelation* maps, const FontCmapList* face,
                           CodeConvResult* result);

// A short text for a CODECONV_* status.
const char* codeconv_status_text(int status);

// The value a converter returns for a code outside its 8-bit charset.
#define CODECONV_REPLACEMENT 0xfffdu

// KOI8-R as published in RFC 1489.
uint16_t cc_koi8_r_to_ucs2(uint16_t code);

// Unified KOI8: KOI8-RU together with the remaining Serbian and Macedonian
// letters, everything else as KOI8-R.
uint16_t cc_koi8_uni_to_ucs2(uint16_t code);

#ifdef __cplusplus
}
#endif
