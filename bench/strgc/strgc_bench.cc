// strgc on multi-megabyte 32-bit shared objects, next to cp of the same file
// (the floor: reading and writing every byte once). Both run as separate
// processes, so both include a process start. The inputs are a generated
// library with many relocations, and the i686 cross toolchain's libstdc++
// with the names of exports that its neighbours do not import cleared, so
// that a real library has unused strings to collect.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string work_dir() {
  static std::string dir = [] {
    char tmpl[] = "/tmp/strgc-bench-XXXXXX";
    std::string d = mkdtemp(tmpl);
    static std::string cleanup = "rm -rf '" + d + "'";
    std::atexit([] {
      if (std::system(cleanup.c_str()) != 0) {
        // A leftover folder in /tmp is harmless.
      }
    });
    return d;
  }();
  return dir;
}

const std::string& big_library() {
  static std::string path = [] {
    std::string cmd = "sh " + std::string(STRGC_BENCH_SCRIPT) + " " + work_dir() + " >/dev/null";
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "cannot build the benchmark library\n");
      std::exit(1);
    }
    return work_dir() + "/libbig.so";
  }();
  return path;
}

int spawn(const char* program, const char* a, const char* b) {
  pid_t pid = fork();
  if (pid == 0) {
    if (freopen("/dev/null", "w", stderr) == nullptr) _exit(126);
    execlp(program, program, a, b, static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void copy_original(const std::string& to) {
  if (spawn("cp", big_library().c_str(), to.c_str()) != 0) std::abort();
}

void BM_Cp(benchmark::State& state) {
  std::string from = big_library(), to = work_dir() + "/cp-copy.so";
  for (auto _ : state) {
    if (spawn("cp", from.c_str(), to.c_str()) != 0) state.SkipWithError("cp failed");
  }
}

void BM_Strgc(benchmark::State& state) {
  std::string target = work_dir() + "/strgc-copy.so";
  for (auto _ : state) {
    state.PauseTiming();
    copy_original(target);
    state.ResumeTiming();
    if (spawn(STRGC_PROGRAM, target.c_str(), nullptr) != 0) state.SkipWithError("strgc failed");
  }
}

const std::string& real_library() {
  static std::string path = [] {
    std::string lib = "/usr/i686-linux-gnu/lib/";
    std::string target = work_dir() + "/libstdc++.so.6";
    std::string cmd = "cp " + lib + "libstdc++.so.6 " + target + " && " +
                      STRGC_UNUSED_NAMES_TOOL + " " + target + " " + lib + "libc.so.6 " + lib +
                      "libm.so.6 " + lib + "libgcc_s.so.1 " + lib + "ld-linux.so.2 >/dev/null";
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "cannot prepare the i686 libstdc++ (needs g++-i686-linux-gnu)\n");
      std::exit(1);
    }
    return target;
  }();
  return path;
}

void BM_CpLibstdcxx(benchmark::State& state) {
  std::string to = work_dir() + "/cp-libstdc++.so.6";
  for (auto _ : state) {
    if (spawn("cp", real_library().c_str(), to.c_str()) != 0) state.SkipWithError("cp failed");
  }
}

void BM_StrgcLibstdcxx(benchmark::State& state) {
  std::string target = work_dir() + "/strgc-libstdc++.so.6";
  for (auto _ : state) {
    state.PauseTiming();
    if (spawn("cp", real_library().c_str(), target.c_str()) != 0) std::abort();
    state.ResumeTiming();
    if (spawn(STRGC_PROGRAM, target.c_str(), nullptr) != 0) state.SkipWithError("strgc failed");
  }
}

BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Strgc)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_CpLibstdcxx)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_StrgcLibstdcxx)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
