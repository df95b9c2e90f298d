// fr-codeconv: asks a code-conversion module, loaded the way the renderer
// loads it, which charset row and TrueType character map a font request
// gets, and shows what bytes of that charset convert to.

#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli_values.h"
#include "fontrender/codeconv.h"
#include "fontrender/loader.h"

#ifndef FR_DEFAULT_MODULE
// Used when FR_CODECONV_MODULE is unset or empty and no -m is given; the build may define another
// value.
#define FR_DEFAULT_MODULE "KOI8.so"
#endif

namespace {

// Scripts can rely on these: 1 means that the search ran and found nothing, 2 that it could not
// run properly. Help asked for with -h also exits with 0.
constexpr int kExitFound = 0;
constexpr int kExitNotFound = 1;
constexpr int kExitUsage = 2;

void usage(FILE* out) {
  std::fprintf(out,
               "usage: fr-codeconv [-m MODULE_FILE] [-n MODULE_NAME] [-c PLATFORM,ENCODING]...\n"
               "                   [-x HEXBYTES] [--] CHARSET [TEXT...]\n"
               "\n"
               "CHARSET is REGISTRY-ENCODING (koi8-u) or a whole logical font name.\n"
               "  -m FILE   module file (default $FR_CODECONV_MODULE or %s)\n"
               "  -n NAME   module name (default KOI8)\n"
               "  -c P,E    a character map the font offers; repeat for several\n"
               "            (default: 1,0 and 3,1)\n"
               "  -x HEX    bytes to convert, e.g. \"a4 c1 d7\"\n"
               "TEXT arguments are converted byte by byte as well; options may come anywhere\n"
               "before \"--\".\n"
               "Exit status: 0 found, 1 no charset row or no fitting map, 2 usage or load error.\n",
               FR_DEFAULT_MODULE);
}

// Labels the chosen map for the printout; the search itself compares the numbers. An encoding
// without a name of its own falls back to its platform's, so 3,10 gives "Microsoft".
const char* cmap_description(const FontCmap& cmap) {
  switch (cmap.platform_id) {
    case 0:
      return "Apple Unicode";
    case 1:
      return cmap.encoding_id == 0 ? "Macintosh Roman" : "Macintosh";
    case 2:
      return cmap.encoding_id == 1 ? "ISO 10646" : "ISO";
    case 3:
      if (cmap.encoding_id == 0) return "Microsoft Symbol";
      if (cmap.encoding_id == 1) return "Microsoft Unicode BMP";
      return "Microsoft";
    default:
      return "unknown platform";
  }
}

// Asks the dynamic linker which symbol the address belongs to. That works for exported symbols; a
// converter with no symbol to report is shown as a bare address instead.
std::string converter_name(CodeConverter converter) {
  Dl_info info{};
  if (dladdr(reinterpret_cast<void*>(converter), &info) != 0 && info.dli_sname != nullptr) {
    return info.dli_sname;
  }
  char text[32];
  std::snprintf(text, sizeof text, "%p", reinterpret_cast<void*>(converter));
  return text;
}

// Encodes one UCS-2 value in one to three bytes by size: below 0x80, below 0x800, and the rest.
// U+0454 takes the middle branch: 0xc0 | 0x11 is 0xd1 and 0x80 | 0x14 is 0x94. U+2500 takes the
// last and gives e2 94 80.
std::string utf8(uint16_t ucs2) {
  // Control characters and lone surrogates would only garble the terminal.
  if (ucs2 < 0x20 || (ucs2 >= 0x7f && ucs2 < 0xa0) || (ucs2 >= 0xd800 && ucs2 < 0xe000)) {
    return "";
  }
  std::string out;
  if (ucs2 < 0x80) {
    out += static_cast<char>(ucs2);
  } else if (ucs2 < 0x800) {
    out += static_cast<char>(0xc0 | (ucs2 >> 6));
    out += static_cast<char>(0x80 | (ucs2 & 0x3f));
  } else {
    out += static_cast<char>(0xe0 | (ucs2 >> 12));
    out += static_cast<char>(0x80 | ((ucs2 >> 6) & 0x3f));
    out += static_cast<char>(0x80 | (ucs2 & 0x3f));
  }
  return out;
}

// Both ends of a range belong to it. A range2_last of 0 means that there is no second range;
// without that test, code 0 would fall inside the empty 0-0 range.
bool in_range(const CharSetRelation& row, unsigned code) {
  return (code >= row.range_first && code <= row.range_last) ||
         (row.range2_last != 0 && code >= row.range2_first && code <= row.range2_last);
}

}  // namespace

int main(int argc, char** argv) {
  const char* env_module = std::getenv("FR_CODECONV_MODULE");
  // An empty variable counts as unset. A later -m overrides either source.
  std::string module_file = env_module != nullptr && *env_module ? env_module : FR_DEFAULT_MODULE;
  std::string module_name = "KOI8";
  std::vector<FontCmap> cmaps;
  std::vector<uint8_t> bytes;

  std::vector<std::string> positional;
  bool options_done = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Options may come anywhere before "--"; a whole font name also begins
    // with '-' but is never a two-character option.
    if (options_done || arg.size() != 2 || arg[0] != '-') {
      // The first of these is the charset, the rest are text to convert. A lone "-" lands here
      // too, being one character long.
      positional.push_back(arg);
      continue;
    }
    if (arg == "--") {
      options_done = true;
      continue;
    }
    // Handled ahead of the value check because -h takes no value.
    if (arg == "-h") {
      usage(stdout);
      return kExitFound;
    }
    if (i + 1 >= argc) {
      std::fprintf(stderr, "fr-codeconv: option %s needs a value\n", arg.c_str());
      return kExitUsage;
    }
    // The next argument is taken as it stands, even when it looks like an option: "-m --" names a
    // file "--" and does not end the options.
    const std::string value = argv[++i];
    if (arg == "-m") {
      module_file = value;
    } else if (arg == "-n") {
      module_name = value;
    } else if (arg == "-c") {
      const auto cmap = fontrender::parse_cmap(value);
      if (!cmap) {
        std::fprintf(stderr, "fr-codeconv: bad character map \"%s\" (want PLATFORM,ENCODING)\n",
                     value.c_str());
        return kExitUsage;
      }
      cmaps.push_back(*cmap);
    } else if (arg == "-x") {
      const auto parsed = fontrender::parse_hex_bytes(value);
      if (!parsed) {
        std::fprintf(stderr, "fr-codeconv: bad hexadecimal bytes \"%s\"\n", value.c_str());
        return kExitUsage;
      }
      // Repeated -x options add up, in the order given.
      bytes.insert(bytes.end(), parsed->begin(), parsed->end());
    } else {
      std::fprintf(stderr, "fr-codeconv: unknown option %s\n", arg.c_str());
      usage(stderr);
      return kExitUsage;
    }
  }
  if (positional.empty()) {
    usage(stderr);
    return kExitUsage;
  }
  const auto charset_name = fontrender::parse_charset_name(positional[0]);
  if (!charset_name) {
    std::fprintf(stderr, "fr-codeconv: bad charset \"%s\" (want REGISTRY-ENCODING)\n",
                 positional[0].c_str());
    return kExitUsage;
  }
  for (size_t p = 1; p < positional.size(); ++p) {
    // Text bytes follow all the -x bytes, wherever the options stood on the command line.
    bytes.insert(bytes.end(), positional[p].begin(), positional[p].end());
  }
  // A single -c replaces both defaults and does not add to them.
  if (cmaps.empty()) cmaps = {FontCmap{1, 0}, FontCmap{3, 1}};

  std::string error;
  // The result filled in below may point to rows and a converter inside the module, so the module
  // has to stay open until the last byte is converted. It is closed when main returns.
  auto module = fontrender::LoadedModule::open(module_file, module_name, &error);
  if (!module) {
    std::fprintf(stderr, "fr-codeconv: %s\n", error.c_str());
    return kExitUsage;
  }
  // Loading has already checked that modname and abi_class are present, but not vendor, hence the
  // "?" fallback.
  const FrModuleVersion& vers = module->version();
  std::printf("module:    %s %u.%u.%u by %s (%s, ABI %u), file %s\n", vers.modname,
              vers.major_version, vers.minor_version, vers.patch_level,
              vers.vendor ? vers.vendor : "?", vers.abi_class, vers.abi_version,
              module_file.c_str());
  std::printf("request:   registry \"%s\", encoding \"%s\"; the font offers",
              charset_name->registry.c_str(), charset_name->encoding.c_str());
  for (const FontCmap& cmap : cmaps) std::printf(" %d,%d", cmap.platform_id, cmap.encoding_id);
  std::printf("\n");

  // The request and the face borrow their strings and array from charset_name and cmaps, so
  // neither may be changed while these records are in use.
  const FontCharsetRequest request{charset_name->registry.c_str(), charset_name->encoding.c_str()};
  const FontCmapList face{cmaps.data(), cmaps.size()};
  CodeConvResult result{};
  CodeConvSetupArgs args{&request, &face, &result};
  const int status = module->setup(&args);

  // The row is printed before the status is looked at, because a charset can match although the
  // font has no map for it. The user then sees which half of the search failed.
  if (result.charset != nullptr) {
    const CharSetRelation& row = *result.charset;
    std::printf("charset:   %s-%s, map ID %d, codes 0x%02x-0x%02x", row.registry, row.encoding,
                row.map_id, row.range_first, row.range_last);
    if (row.range2_last != 0) std::printf(" and 0x%02x-0x%02x", row.range2_first, row.range2_last);
    std::printf(", default 0x%02x\n", row.default_char);
  }
  if (status != CODECONV_FOUND) {
    std::printf("not found: %s\n", codeconv_status_text(status));
    // Bad arguments count as a usage error; any other failure means that nothing was found.
    return status == CODECONV_BAD_ARGS ? kExitUsage : kExitNotFound;
  }
  // The index is meaningful now that the status is CODECONV_FOUND; on failure the search leaves it
  // at -1. It counts from 0 in cmaps and is printed counting from 1.
  const FontCmap& chosen = cmaps[static_cast<size_t>(result.cmap_index)];
  std::printf("cmap:      platform %d encoding %d (%s), map %d of the font\n", chosen.platform_id,
              chosen.encoding_id, cmap_description(chosen), result.cmap_index + 1);
  std::printf("converter: %s\n", converter_name(result.converter).c_str());

  // Bytes outside the row's ranges are converted as well and marked, so the output shows what the
  // converter does with them.
  for (uint8_t byte : bytes) {
    const uint16_t ucs2 = result.converter(byte);
    std::printf("0x%02x -> U+%04X %s%s\n", byte, ucs2, utf8(ucs2).c_str(),
                in_range(*result.charset, byte) ? "" : " (outside the charset's codes)");
  }
  return kExitFound;
}
