// The same measurements through the peer C++ binding, kept in a file of its
// own so that its names stay apart from the library's.
#include <benchmark/benchmark.h>
#include <gtkmm/button.h>
#include <gtkmm/checkbutton.h>
#include <gtkmm/main.h>

#include <memory>
#include <vector>

namespace {

int peer_counter = 0;

void BM_Emit_PeerBinding(benchmark::State& state) {
  Gtk::Button button;
  button.signal_clicked().connect([] { ++peer_counter; });
  // Looked up once, outside the loop, so that finding the signal by name isn't timed.
  guint id = g_signal_lookup("clicked", GTK_TYPE_BUTTON);
  for (auto _ : state) g_signal_emit(button.gobj(), id, 0);
  benchmark::DoNotOptimize(peer_counter);
}
BENCHMARK(BM_Emit_PeerBinding);

constexpr int batch = 1000;

std::vector<GtkWidget*> make_buttons() {
  std::vector<GtkWidget*> buttons;
  for (int i = 0; i < batch; ++i) {
    GtkWidget* button = gtk_check_button_new();
    // A new widget has a floating reference. Sinking it gives the caller a real one, which
    // free_buttons returns.
    g_object_ref_sink(button);
    buttons.push_back(button);
  }
  return buttons;
}

void free_buttons(const std::vector<GtkWidget*>& buttons) {
  for (GtkWidget* button : buttons) {
    // Destroy comes first, while the reference held here still keeps the memory valid for the
    // unref.
    gtk_widget_destroy(button);
    g_object_unref(button);
  }
}

void BM_Wrap_FirstTime_PeerBinding(benchmark::State& state) {
  for (auto _ : state) {
    // A button can be wrapped for the first time only once, so each iteration needs a new batch,
    // made and freed with the clock stopped.
    state.PauseTiming();
    std::vector<GtkWidget*> buttons = make_buttons();
    state.ResumeTiming();
    for (GtkWidget* button : buttons)
      benchmark::DoNotOptimize(Glib::wrap(GTK_CHECK_BUTTON(button)));
    state.PauseTiming();
    free_buttons(buttons);
    state.ResumeTiming();
  }
  // Counts single wraps: 20 iterations give 20000 items.
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_Wrap_FirstTime_PeerBinding);

void BM_Wrap_Again_PeerBinding(benchmark::State& state) {
  std::vector<GtkWidget*> buttons = make_buttons();
  // Attaches the wrappers before timing, so the loop measures only finding them again.
  for (GtkWidget* button : buttons) Glib::wrap(GTK_CHECK_BUTTON(button));
  for (auto _ : state) {
    for (GtkWidget* button : buttons)
      benchmark::DoNotOptimize(Glib::wrap(GTK_CHECK_BUTTON(button)));
  }
  state.SetItemsProcessed(state.iterations() * batch);
  free_buttons(buttons);
}
BENCHMARK(BM_Wrap_Again_PeerBinding);

}  // namespace

void peer_init(int* argc, char*** argv) {
  // Built on the first call and kept until exit. gtkmm must be initialised before its widgets or
  // Glib::wrap are used, so call this before the benchmarks run.
  static std::unique_ptr<Gtk::Main> main(new Gtk::Main(argc, argv));
}
