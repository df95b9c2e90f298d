// The three ways the benchmark builds the same window, each in a file of its
// own so that the peer binding's names stay apart from the library's.
#ifndef ORVA_BENCH_WIDGETS_WINDOWS_H
#define ORVA_BENCH_WIDGETS_WINDOWS_H

#include <gtk/gtk.h>

#include <cstddef>

constexpr int rows = 100;

// Runs the main loop until `window`'s toplevel is mapped on the display.
void run_until_mapped(GtkWidget* window);

// Build, show, run until mapped, destroy: one round each.
void plain_window_round();
void layer_window_round();
void peer_window_round();

// Heap bytes taken by `count` buttons kept alive, made by each side.
std::size_t plain_buttons_heap(int count);
std::size_t layer_buttons_heap(int count);
std::size_t peer_buttons_heap(int count);
// Heap bytes taken by wrapping `count` toolkit-made buttons.
std::size_t layer_wrap_heap(int count);
std::size_t peer_wrap_heap(int count);

// Bytes in use on the heap now.
std::size_t heap_in_use();

void peer_init(int* argc, char*** argv);

#endif
