/*
 * Finds the converter for a font request in two steps. The registry and encoding pick a charset
 * row, whose map ID then selects the map rows to try against the character maps of the face. The
 * result points into the caller's tables and copies nothing, so those tables must outlive it.
 */
#include <cstddef>

#include "fontrender/codeconv.h"

namespace {

// Folds just A to Z, so the outcome does not depend on the locale: 'K' (0x4b) becomes 'k' (0x6b).
// The end test follows the comparison, so reaching it means that both strings end together; "a"
// and "aa" differ at the second character.
bool ascii_equal_nocase(const char* a, const char* b) {
  for (;; ++a, ++b) {
    unsigned char ca = static_cast<unsigned char>(*a);
    unsigned char cb = static_cast<unsigned char>(*b);
    if (ca >= 'A' && ca <= 'Z') ca = static_cast<unsigned char>(ca - 'A' + 'a');
    if (cb >= 'A' && cb <= 'Z') cb = static_cast<unsigned char>(cb - 'A' + 'a');
    if (ca != cb) return false;
    if (ca == '\0') return true;
  }
}

const CharSetRelation* find_charset(const FontCharsetRequest& request,
                                    const CharSetRelation* charsets) {
  for (const CharSetRelation* row = charsets; row->registry != nullptr; ++row) {
    // A null encoding does not end the table; the row is passed over because the comparison would
    // read through the pointer.
    if (row->encoding == nullptr) continue;
    if (ascii_equal_nocase(row->registry, request.registry) &&
        ascii_equal_nocase(row->encoding, request.encoding)) {
      return row;
    }
  }
  return nullptr;
}

// Returns the index of the first fitting map in the font's own order, or -1.
int find_cmap(const FontCmapList& face, const MapIDRelation& map) {
  for (size_t i = 0; i < face.count; ++i) {
    const FontCmap& cmap = face.cmaps[i];
    if (cmap.platform_id != map.platform_id) continue;
    if (map.encoding_id == CODECONV_ANY_ENCODING || cmap.encoding_id == map.encoding_id) {
      return static_cast<int>(i);
    }
  }
  return -1;
}

}  // namespace

extern "C" int codeconv_search_map_id(const FontCharsetRequest* request,
                                      const CharSetRelation* charsets, const MapIDRelation* maps,
                                      const FontCmapList* face, CodeConvResult* result) {
  if (result == nullptr) return CODECONV_BAD_ARGS;
  *result = CodeConvResult{nullptr, nullptr, -1, nullptr};
  // A null array is accepted with a count of 0: such a face has no maps.
  if (request == nullptr || charsets == nullptr || maps == nullptr || face == nullptr ||
      (face->cmaps == nullptr && face->count != 0)) {
    return CODECONV_BAD_ARGS;
  }
  if (request->registry == nullptr || request->encoding == nullptr) return CODECONV_NO_CHARSET;

  const CharSetRelation* charset = find_charset(*request, charsets);
  if (charset == nullptr) return CODECONV_NO_CHARSET;
  // Set before the maps are tried, so that CODECONV_NO_CMAP still tells which row matched.
  result->charset = charset;

  // The map rows of one ID are listed in order of preference, so the first
  // one the face offers wins even if a later row would match an earlier cmap.
  for (const MapIDRelation* map = maps; map->map_id != CODECONV_END_OF_MAPS; ++map) {
    if (map->map_id != charset->map_id) continue;
    int index = find_cmap(*face, *map);
    if (index < 0) continue;
    result->map = map;
    result->cmap_index = index;
    result->converter = map->converter;
    return CODECONV_FOUND;
  }
  return CODECONV_NO_CMAP;
}

extern "C" const char* codeconv_status_text(int status) {
  switch (status) {
    case CODECONV_FOUND:
      return "found";
    case CODECONV_NO_CHARSET:
      return "no charset row for this registry and encoding";
    case CODECONV_NO_CMAP:
      return "the font offers none of the character maps of this charset";
    case CODECONV_BAD_ARGS:
      return "missing request, face or result";
    default:
      return "unknown status";
  }
}
