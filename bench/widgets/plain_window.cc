/*
 * Builds the row window with plain GTK calls as the baseline, and supplies the heap reading and
 * the wait for mapping that the other variants share.
 */
#include <malloc.h>

#include <vector>

#include "windows.h"

std::size_t heap_in_use() {
  // Bytes in allocated malloc blocks, so memory taken by other means is not seen.
  return mallinfo2().uordblks;
}

void run_until_mapped(GtkWidget* window) {
  bool mapped = false;
  gulong id = g_signal_connect_swapped(window, "map-event", G_CALLBACK(+[](bool* flag) {
                                         *flag = true;
                                         // FALSE lets other handlers see the event too.
                                         return FALSE;
                                       }),
                                       &mapped);
  while (!mapped) g_main_context_iteration(nullptr, TRUE);
  // The handler holds the address of a local flag, so it must be gone before this returns.
  g_signal_handler_disconnect(window, id);
}

void plain_window_round() {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  GtkWidget* column = gtk_vbox_new(FALSE, 0);
  for (int i = 0; i < rows; ++i) {
    GtkWidget* row = gtk_hbox_new(FALSE, 0);
    gtk_box_pack_start(GTK_BOX(row), gtk_button_new(), TRUE, TRUE, 0);
    gtk_box_pack_start(GTK_BOX(column), row, TRUE, TRUE, 0);
  }
  gtk_container_add(GTK_CONTAINER(window), column);
  gtk_widget_show_all(window);
  run_until_mapped(window);
  gtk_widget_destroy(window);
}

std::size_t plain_buttons_heap(int count) {
  std::vector<GtkWidget*> buttons;
  buttons.reserve(count);
  std::size_t before = heap_in_use();
  // Takes over the floating reference, so each button survives until its unref below.
  for (int i = 0; i < count; ++i) buttons.push_back(g_object_ref_sink(gtk_button_new()));
  std::size_t used = heap_in_use() - before;
  for (GtkWidget* button : buttons) {
    gtk_widget_destroy(button);
    g_object_unref(button);
  }
  return used;
}
