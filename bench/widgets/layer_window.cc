/*
 * Builds the row window from the layer's boxes and buttons, and measures the heap taken by
 * layer-made buttons and by wrapping toolkit-made ones. Both heap functions return the growth for
 * all count objects together, read before anything is released.
 */
#include <orva/gtk/button.h>
#include <orva/gtk/hbox.h>
#include <orva/gtk/vbox.h>

#include <vector>

#include "windows.h"

void layer_window_round() {
  // The toplevel is the toolkit's in every variant; the rows are the layer's.
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  Orva::Gtk::VBox* column = new Orva::Gtk::VBox(false, 0);
  for (int i = 0; i < rows; ++i) {
    Orva::Gtk::HBox* row = new Orva::Gtk::HBox(false, 0);
    row->pack_start(new Orva::Gtk::Button, true, true, 0);
    column->pack_start(row, true, true, 0);
  }
  gtk_container_add(GTK_CONTAINER(window), column->gtk_widget());
  // Covers the column and its contents only; the window is shown separately.
  column->show_all();
  gtk_widget_show(window);
  run_until_mapped(window);
  gtk_widget_destroy(window);
}

std::size_t layer_buttons_heap(int count) {
  std::vector<Orva::Gtk::Button*> buttons;
  // Reserved before the first reading, so the vector's storage is not counted.
  buttons.reserve(count);
  std::size_t before = heap_in_use();
  for (int i = 0; i < count; ++i) {
    Orva::Gtk::Button* button = new Orva::Gtk::Button;
    // ref followed by sink turns the floating reference into one held here, which unref gives back
    // below.
    button->ref();
    button->sink();
    buttons.push_back(button);
  }
  std::size_t used = heap_in_use() - before;
  for (Orva::Gtk::Button* button : buttons) {
    button->destroy();
    button->unref();
  }
  return used;
}

std::size_t layer_wrap_heap(int count) {
  std::vector<GtkWidget*> buttons;
  for (int i = 0; i < count; ++i) buttons.push_back(g_object_ref_sink(gtk_button_new()));
  std::size_t before = heap_in_use();
  for (GtkWidget* button : buttons) Orva::Object::wrap(G_OBJECT(button));
  std::size_t used = heap_in_use() - before;
  for (GtkWidget* button : buttons) {
    gtk_widget_destroy(button);
    g_object_unref(button);
  }
  return used;
}
