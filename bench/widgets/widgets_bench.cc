// Times a window of 100 rows built, shown until mapped and destroyed, with
// plain toolkit calls, the widget layer and the peer binding, interleaved
// round by round so that all three see the same machine, and reports the
// medians, the ratios and the heap per wrapped button.
#include <orva/gtk/gtkbase.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "windows.h"

namespace {

double seconds_of(void (*round)()) {
  auto start = std::chrono::steady_clock::now();
  round();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

// Runs this program again under the given environment or wrapper.
int run_again(std::vector<const char*> prefix, int argc, char** argv) {
  std::vector<char> path(4096);
  ssize_t length = readlink("/proc/self/exe", path.data(), path.size() - 1);
  if (length <= 0) return 1;
  path[static_cast<std::size_t>(length)] = '\0';
  std::vector<char*> args;
  for (const char* word : prefix) args.push_back(const_cast<char*>(word));
  args.push_back(path.data());
  for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
  args.push_back(nullptr);
  execvp(args[0], args.data());
  std::perror(args[0]);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  // Every allocation through malloc, so that the heap figures see GLib's too.
  if (!std::getenv("G_SLICE")) {
    setenv("G_SLICE", "always-malloc", 1);
    return run_again({}, argc, argv);
  }
  if (!std::getenv("DISPLAY")) return run_again({"xvfb-run", "-a"}, argc, argv);
  int rounds = argc > 1 ? std::max(3, std::atoi(argv[1])) : 40;
  if (!Orva::Gtk::init(&argc, &argv, false)) {
    std::fputs("widgets-bench: no display\n", stderr);
    return 1;
  }
  peer_init(&argc, &argv);

  // Warm up: types registered, classes made, fonts and styles loaded.
  for (int i = 0; i < 3; ++i) {
    plain_window_round();
    layer_window_round();
    peer_window_round();
  }
  std::vector<double> plain, layer, peer;
  for (int i = 0; i < rounds; ++i) {
    plain.push_back(seconds_of(plain_window_round));
    layer.push_back(seconds_of(layer_window_round));
    peer.push_back(seconds_of(peer_window_round));
  }
  double p = median(plain), l = median(layer), g = median(peer);
  std::printf("window of %d rows, build + show until mapped + destroy, median of %d rounds\n", rows,
              rounds);
  std::printf("  plain toolkit calls  %8.3f ms\n", p * 1e3);
  std::printf("  widget layer         %8.3f ms  (%.3fx plain; target at most 1.15x)\n", l * 1e3,
              l / p);
  std::printf("  peer binding         %8.3f ms  (%.3fx plain; layer/peer %.3f)\n", g * 1e3, g / p,
              l / g);

  constexpr int count = 1000;
  plain_buttons_heap(count);  // first use settles the allocator
  layer_buttons_heap(count);
  peer_buttons_heap(count);
  double plain_bytes = double(plain_buttons_heap(count)) / count;
  double layer_bytes = double(layer_buttons_heap(count)) / count;
  double peer_bytes = double(peer_buttons_heap(count)) / count;
  std::printf("heap per button, %d made and kept\n", count);
  std::printf("  plain toolkit calls  %8.1f bytes\n", plain_bytes);
  std::printf("  widget layer         %8.1f bytes  (+%.1f for the proxy)\n", layer_bytes,
              layer_bytes - plain_bytes);
  std::printf("  peer binding         %8.1f bytes  (+%.1f for the proxy)\n", peer_bytes,
              peer_bytes - plain_bytes);
  layer_wrap_heap(count);
  peer_wrap_heap(count);
  std::printf("heap delta per 1000 toolkit-made buttons wrapped\n");
  std::printf("  widget layer         %8zu bytes\n", layer_wrap_heap(count));
  std::printf("  peer binding         %8zu bytes\n", peer_wrap_heap(count));
  return 0;
}
