// Converts one large buffer of random KOI8 bytes to UCS-2 through the KOI8
// module's converters (loaded as the renderer loads them, one call per
// character code) and through glibc iconv, and prints the throughput of both
// and their ratio. iconv is timed twice: converting the whole buffer in one
// call, its best case, and called once per character code, which is how a
// renderer asking for one glyph at a time would have to use it.
//
//   koi8_convert_bench [MEBIBYTES [REPETITIONS]]

#include <iconv.h>
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "fontrender/codeconv.h"
#include "fontrender/loader.h"

namespace {

struct Charset {
  const char* encoding;       // under the registry "koi8"
  const char* iconv_charset;  // null: glibc has no such charset
};

// CPU time of this thread: on a shared machine the wall clock also counts
// the time other processes had the core.
double thread_seconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double seconds_of(const std::function<void()>& body) {
  const double start = thread_seconds();
  body();
  return thread_seconds() - start;
}

// Best time of each body over `repetitions` rounds. The bodies take turns
// within a round so that a busy machine slows both alike.
std::vector<double> best_times(int repetitions, const std::vector<std::function<void()>>& bodies) {
  std::vector<double> best(bodies.size(), 1e30);
  for (int r = 0; r < repetitions; ++r) {
    for (size_t b = 0; b < bodies.size(); ++b) best[b] = std::min(best[b], seconds_of(bodies[b]));
  }
  return best;
}

void convert_with_module(CodeConverter converter, const std::vector<uint8_t>& in,
                         std::vector<uint16_t>& out) {
  // Plain pointers: through the vectors every call would force a reload.
  const uint8_t* from = in.data();
  uint16_t* to = out.data();
  const size_t n = in.size();
  for (size_t i = 0; i < n; ++i) to[i] = converter(from[i]);
}

// The floor for any converter called once per code: a call that does nothing.
__attribute__((noinline)) uint16_t bare_call(uint16_t code) {
  return code;
}

bool convert_with_iconv(iconv_t cd, const std::vector<uint8_t>& in, std::vector<uint16_t>& out) {
  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  char* in_ptr = reinterpret_cast<char*>(const_cast<uint8_t*>(in.data()));
  char* out_ptr = reinterpret_cast<char*>(out.data());
  size_t in_left = in.size();
  size_t out_left = out.size() * sizeof(uint16_t);
  return iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1) &&
         in_left == 0;
}

bool convert_with_iconv_per_code(iconv_t cd, const uint8_t* in, size_t n, uint16_t* out) {
  bool ok = true;
  for (size_t i = 0; i < n; ++i) {
    char* in_ptr = reinterpret_cast<char*>(const_cast<uint8_t*>(in + i));
    char* out_ptr = reinterpret_cast<char*>(out + i);
    size_t in_left = 1;
    size_t out_left = sizeof(uint16_t);
    ok = iconv(cd, &in_ptr, &in_left, &out_ptr, &out_left) != static_cast<size_t>(-1) && ok;
  }
  return ok;
}

}  // namespace

int main(int argc, char** argv) {
  const long mebibytes = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 16;
  const int repetitions = argc > 2 ? std::atoi(argv[2]) : 7;
  if (mebibytes <= 0 || mebibytes > 1024 || repetitions <= 0) {
    std::fprintf(stderr, "usage: koi8_convert_bench [MEBIBYTES (1-1024) [REPETITIONS]]\n");
    return 2;
  }

  std::string error;
  auto module = fontrender::LoadedModule::open(KOI8_MODULE_FILE, "KOI8", &error);
  if (!module) {
    std::fprintf(stderr, "koi8_convert_bench: %s\n", error.c_str());
    return 1;
  }

  std::vector<uint8_t> in(static_cast<size_t>(mebibytes) << 20);
  std::mt19937 random(20011028);
  for (uint8_t& byte : in) byte = static_cast<uint8_t>(random());
  std::vector<uint16_t> by_module(in.size());
  std::vector<uint16_t> by_iconv(in.size());
  const double megabytes = static_cast<double>(in.size()) / 1e6;

  // One call of iconv per code is slow; a slice of the buffer is enough.
  const size_t per_code_bytes = std::min<size_t>(in.size(), 1 << 20);

  std::printf("%ld MiB of random bytes, best of %d runs; MB/s of KOI8 input per CPU second\n",
              mebibytes, repetitions);
  std::printf("%-9s %10s %12s %8s %14s %8s\n", "charset", "module", "iconv whole", "ratio",
              "iconv per code", "ratio");
  int status = 0;
  const Charset charsets[] = {
      {"r", "KOI8-R"}, {"u", "KOI8-U"}, {"ru", "KOI8-RU"}, {"uni", nullptr}};
  for (const Charset& charset : charsets) {
    const FontCharsetRequest request{"koi8", charset.encoding};
    const FontCmap unicode_bmp{3, 1};
    const FontCmapList face{&unicode_bmp, 1};
    CodeConvResult result{};
    CodeConvSetupArgs args{&request, &face, &result};
    if (module->setup(&args) != CODECONV_FOUND) {
      std::fprintf(stderr, "koi8_convert_bench: module has no koi8-%s\n", charset.encoding);
      return 1;
    }
    const CodeConverter converter = result.converter;
    auto run_module = [&] { convert_with_module(converter, in, by_module); };
    const std::string name = std::string("koi8-") + charset.encoding;
    if (charset.iconv_charset == nullptr) {
      const double module_time = best_times(repetitions, {run_module})[0];
      std::printf("%-9s %10.0f %12s %8s %14s %8s\n", name.c_str(), megabytes / module_time, "-",
                  "-", "-", "-");
      continue;
    }

    iconv_t cd = iconv_open("UCS-2LE", charset.iconv_charset);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
      std::fprintf(stderr, "koi8_convert_bench: iconv lacks %s\n", charset.iconv_charset);
      return 1;
    }
    bool converted = true;
    const std::vector<double> times = best_times(
        repetitions,
        {run_module, [&] { converted = convert_with_iconv(cd, in, by_iconv) && converted; }});
    // Both must have produced the same text, or the figures compare nothing.
    bool same = converted && std::memcmp(by_module.data(), by_iconv.data(), in.size() * 2) == 0;
    const double per_code_time = best_times(
        3, {[&] {
          same =
              convert_with_iconv_per_code(cd, in.data(), per_code_bytes, by_iconv.data()) && same;
        }})[0];
    same = same && std::memcmp(by_module.data(), by_iconv.data(), per_code_bytes * 2) == 0;
    iconv_close(cd);
    if (!same) {
      std::fprintf(stderr, "koi8_convert_bench: %s: module and iconv output differ\n",
                   name.c_str());
      status = 1;
    }
    const double per_code_megabytes = static_cast<double>(per_code_bytes) / 1e6;
    std::printf("%-9s %10.0f %12.0f %7.2fx %14.0f %7.1fx\n", name.c_str(), megabytes / times[0],
                megabytes / times[1], times[1] / times[0], per_code_megabytes / per_code_time,
                (per_code_time / per_code_megabytes) / (times[0] / megabytes));
  }
  {
    // Through a volatile pointer so the compiler cannot inline the call away.
    CodeConverter volatile bare = bare_call;
    const CodeConverter converter = bare;
    const double bare_time =
        best_times(repetitions, {[&] { convert_with_module(converter, in, by_module); }})[0];
    std::printf("%-9s %10.0f   (a converter that returns its argument: the cost of the call)\n",
                "bare call", megabytes / bare_time);
  }
  std::printf(
      "ratio = iconv time / module time for the same bytes (above 1: the module is faster)\n");
  return status;
}
