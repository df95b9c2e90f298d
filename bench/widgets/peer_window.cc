/*
 * Builds the same row window through gtkmm and measures the heap taken by its buttons and by
 * wrapping toolkit-made ones. peer_init must run before the others, and the heap results are
 * totals for count objects.
 */
#include <gtkmm/box.h>
#include <gtkmm/button.h>
#include <gtkmm/main.h>
#include <gtkmm/window.h>

#include <memory>
#include <vector>

#include "windows.h"

void peer_init(int* argc, char*** argv) {
  // Made once and not deleted, so the toolkit stays initialized until the process ends.
  static Gtk::Main* main = new Gtk::Main(argc, argv);
  (void)main;
}

void peer_window_round() {
  Gtk::Window* window = new Gtk::Window;
  // Managed widgets belong to their container, so deleting the window is enough.
  Gtk::VBox* column = Gtk::manage(new Gtk::VBox(false, 0));
  for (int i = 0; i < rows; ++i) {
    Gtk::HBox* row = Gtk::manage(new Gtk::HBox(false, 0));
    row->pack_start(*Gtk::manage(new Gtk::Button), true, true, 0);
    column->pack_start(*row, true, true, 0);
  }
  window->add(*column);
  window->show_all();
  run_until_mapped(GTK_WIDGET(window->gobj()));
  delete window;
}

std::size_t peer_buttons_heap(int count) {
  std::vector<std::unique_ptr<Gtk::Button>> buttons;
  buttons.reserve(count);
  std::size_t before = heap_in_use();
  for (int i = 0; i < count; ++i) buttons.emplace_back(new Gtk::Button);
  // Read while the buttons still exist; the vector frees them on return.
  std::size_t used = heap_in_use() - before;
  return used;
}

std::size_t peer_wrap_heap(int count) {
  std::vector<GtkWidget*> buttons;
  for (int i = 0; i < count; ++i) buttons.push_back(g_object_ref_sink(gtk_button_new()));
  std::size_t before = heap_in_use();
  for (GtkWidget* button : buttons) Glib::wrap(GTK_BUTTON(button));
  std::size_t used = heap_in_use() - before;
  for (GtkWidget* button : buttons) {
    gtk_widget_destroy(button);
    g_object_unref(button);
  }
  return used;
}
