// Which KOI8 charsets the module answers for, and which TrueType character
// maps and converter fit each of them.
#include "koi8/koi8.h"

namespace {

constexpr int kKoi8R = 0;
constexpr int kKoi8U = 1;
constexpr int kKoi8RU = 2;
constexpr int kKoi8Unified = 3;

constexpr int kPlatformAppleUnicode = 0;
constexpr int kPlatformIso = 2;
constexpr int kPlatformMicrosoft = 3;
constexpr int kEncodingIso10646 = 1;
constexpr int kEncodingMicrosoftUnicodeBmp = 1;

}  // namespace

extern "C" {

const CharSetRelation charSetRelations[] = {
    {"koi8", nullptr, "1", kKoi8R, 0x20, 0xff, 0, 0, 0x20},
    {"koi8", nullptr, "r", kKoi8R, 0x20, 0xff, 0, 0, 0x20},
    {"koi8", nullptr, "u", kKoi8U, 0x20, 0xff, 0, 0, 0x20},
    {"koi8", nullptr, "ru", kKoi8RU, 0x20, 0xff, 0, 0, 0x20},
    {"koi8", nullptr, "uni", kKoi8Unified, 0x20, 0xff, 0, 0, 0x20},
    {nullptr, nullptr, nullptr, 0, 0, 0, 0, 0, 0},
};

// Every charset is reached through Unicode, so each map ID accepts the same
// three Unicode character maps, most specific first.
const MapIDRelation mapIDRelations[] = {
    {kKoi8R, kPlatformIso, kEncodingIso10646, cc_koi8_r_to_ucs2, nullptr},
    {kKoi8R, kPlatformAppleUnicode, CODECONV_ANY_ENCODING, cc_koi8_r_to_ucs2, nullptr},
    {kKoi8R, kPlatformMicrosoft, kEncodingMicrosoftUnicodeBmp, cc_koi8_r_to_ucs2, nullptr},
    {kKoi8U, kPlatformIso, kEncodingIso10646, cc_koi8_u_to_ucs2, nullptr},
    {kKoi8U, kPlatformAppleUnicode, CODECONV_ANY_ENCODING, cc_koi8_u_to_ucs2, nullptr},
    {kKoi8U, kPlatformMicrosoft, kEncodingMicrosoftUnicodeBmp, cc_koi8_u_to_ucs2, nullptr},
    {kKoi8RU, kPlatformIso, kEncodingIso10646, cc_koi8_ru_to_ucs2, nullptr},
    {kKoi8RU, kPlatformAppleUnicode, CODECONV_ANY_ENCODING, cc_koi8_ru_to_ucs2, nullptr},
    {kKoi8RU, kPlatformMicrosoft, kEncodingMicrosoftUnicodeBmp, cc_koi8_ru_to_ucs2, nullptr},
    {kKoi8Unified, kPlatformIso, kEncodingIso10646, cc_koi8_uni_to_ucs2, nullptr},
    {kKoi8Unified, kPlatformAppleUnicode, CODECONV_ANY_ENCODING, cc_koi8_uni_to_ucs2, nullptr},
    {kKoi8Unified, kPlatformMicrosoft, kEncodingMicrosoftUnicodeBmp, cc_koi8_uni_to_ucs2, nullptr},
    {CODECONV_END_OF_MAPS, 0, 0, nullptr, nullptr},
};

}  // extern "C"
