// strgc on a generated multi-megabyte 32-bit shared object, next to cp of
// the same file (the floor: reading and writing every byte once). Both run
// as separate processes, so both include a process start.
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
    std::string cmd = "sh " + std::string(STRGC_BENCH_SCRIPT) + " " + d + " >/dev/null";
    if (std::system(cmd.c_str()) != 0) {
      std::fprintf(stderr, "cannot build the benchmark library\n");
      std::exit(1);
    }
    return d;
  }();
  return dir;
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
  std::string from = work_dir() + "/libbig.so";
  if (spawn("cp", from.c_str(), to.c_str()) != 0) std::abort();
}

void BM_Cp(benchmark::State& state) {
  std::string from = work_dir() + "/libbig.so", to = work_dir() + "/cp-copy.so";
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

BENCHMARK(BM_Cp)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Strgc)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
