// Emitting "clicked" to one connected callback: through the widget layer's
// wrapper (proxy class function, marshal function, slot), to a plain GObject
// handler on a toolkit button, and (gtkmm_peer_bench.cc) through the peer
// binding. Then wrapping toolkit-made widgets, the first time and again.
//
// Runs under its own X display when none is set (xvfb-run), since the
// toolkit needs one to start.
#include <benchmark/benchmark.h>
#include <gtk/gtk.h>
#include <orva/base/object.h>
#include <orva/base/slot.h>
#include <orva/gtk/button.h>
#include <orva/gtk/gtkbase.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#ifdef ORVA_BENCH_HAVE_GTKMM
void peer_init(int* argc, char*** argv);
#endif

namespace {

int counter = 0;

class CountingSlot : public Orva::Slot0<void> {
 public:
  void invoke() const override { ++counter; }
};

void plain_handler(GtkButton*, gpointer) {
  ++counter;
}

guint clicked_id() {
  return g_signal_lookup("clicked", GTK_TYPE_BUTTON);
}

void BM_Emit_PlainGObjectHandler(benchmark::State& state) {
  GtkWidget* button = gtk_button_new();
  g_object_ref_sink(button);
  g_signal_connect(button, "clicked", G_CALLBACK(plain_handler), nullptr);
  guint id = clicked_id();
  for (auto _ : state) g_signal_emit(button, id, 0);
  benchmark::DoNotOptimize(counter);
  gtk_widget_destroy(button);
  g_object_unref(button);
}
BENCHMARK(BM_Emit_PlainGObjectHandler);

// The same plain handler on a bridged button: the class function now runs
// through the bridge (proxy lookup, clicked_impl, on_clicked), so the
// difference to the wrapper's figure is the slot path alone.
void BM_Emit_PlainGObjectHandler_BridgedButton(benchmark::State& state) {
  Orva::Gtk::Button* button = new Orva::Gtk::Button;
  button->ref();
  button->sink();
  g_signal_connect(button->g_object(), "clicked", G_CALLBACK(plain_handler), nullptr);
  guint id = clicked_id();
  for (auto _ : state) g_signal_emit(button->g_object(), id, 0);
  benchmark::DoNotOptimize(counter);
  button->destroy();
  button->unref();
}
BENCHMARK(BM_Emit_PlainGObjectHandler_BridgedButton);

void BM_Emit_WrapperSlot(benchmark::State& state) {
  Orva::Gtk::Button* button = new Orva::Gtk::Button;
  button->ref();
  button->sink();
  Orva::Connection connection = button->sig_clicked().connect(new CountingSlot);
  guint id = clicked_id();
  for (auto _ : state) g_signal_emit(button->g_object(), id, 0);
  benchmark::DoNotOptimize(counter);
  connection.disconnect();
  button->destroy();
  button->unref();
}
BENCHMARK(BM_Emit_WrapperSlot);

// Makes `count` toolkit buttons, outside the timed region.
std::vector<GtkWidget*> make_buttons(int count) {
  std::vector<GtkWidget*> buttons;
  for (int i = 0; i < count; ++i) {
    GtkWidget* button = gtk_check_button_new();
    g_object_ref_sink(button);
    buttons.push_back(button);
  }
  return buttons;
}

void free_buttons(const std::vector<GtkWidget*>& buttons) {
  for (GtkWidget* button : buttons) {
    gtk_widget_destroy(button);
    g_object_unref(button);
  }
}

constexpr int batch = 1000;

void BM_Wrap_FirstTime(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<GtkWidget*> buttons = make_buttons(batch);
    state.ResumeTiming();
    for (GtkWidget* button : buttons)
      benchmark::DoNotOptimize(Orva::Object::wrap(G_OBJECT(button)));
    state.PauseTiming();
    free_buttons(buttons);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_Wrap_FirstTime);

void BM_Wrap_Again(benchmark::State& state) {
  std::vector<GtkWidget*> buttons = make_buttons(batch);
  for (GtkWidget* button : buttons) Orva::Object::wrap(G_OBJECT(button));
  for (auto _ : state) {
    for (GtkWidget* button : buttons)
      benchmark::DoNotOptimize(Orva::Object::wrap(G_OBJECT(button)));
  }
  state.SetItemsProcessed(state.iterations() * batch);
  free_buttons(buttons);
}
BENCHMARK(BM_Wrap_Again);

}  // namespace

int main(int argc, char** argv) {
  if (!std::getenv("DISPLAY")) {
    // Start again under a private X server.
    std::vector<char*> args = {const_cast<char*>("xvfb-run"), const_cast<char*>("-a")};
    std::string self = "/proc/self/exe";
    std::vector<char> path(4096);
    ssize_t length = readlink(self.c_str(), path.data(), path.size() - 1);
    if (length <= 0) return 1;
    path[static_cast<std::size_t>(length)] = '\0';
    args.push_back(path.data());
    for (int i = 1; i < argc; ++i) args.push_back(argv[i]);
    args.push_back(nullptr);
    execvp("xvfb-run", args.data());
    std::perror("xvfb-run");
    return 1;
  }
  if (!Orva::Gtk::init(&argc, &argv, false)) {
    std::fputs("gtk-signals-bench: no display\n", stderr);
    return 1;
  }
#ifdef ORVA_BENCH_HAVE_GTKMM
  peer_init(&argc, &argv);
#endif
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
