// Real X input for the widget tests: xdotool moves the pointer, clicks and
// types on the Xvfb display the test runs under.
#ifndef ORVA_GTK_TESTS_X_INPUT_H
#define ORVA_GTK_TESTS_X_INPUT_H

#include <gdk/gdkx.h>
#include <glib.h>
#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "gtk-test-env.h"

namespace gtk_test {

inline bool run_xdotool(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::vector<std::string> copy = arguments;
  for (std::string& argument : copy) argv.push_back(&argument[0]);
  argv.push_back(nullptr);
  gint status = -1;
  GError* error = nullptr;
  gboolean ran = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                              nullptr, nullptr, &status, &error);
  if (error) g_error_free(error);
  return ran && status == 0;
}

// The screen position of the point (x, y) of `widget`'s allocation.
inline void screen_point(GtkWidget* widget, int x, int y, int* screen_x, int* screen_y) {
  gdk_window_get_origin(widget->window, screen_x, screen_y);
  *screen_x += widget->allocation.x + x;
  *screen_y += widget->allocation.y + y;
}

// A toplevel made by the toolkit holding `child`, shown at the top left and
// mapped; with `size` it is at least that big.
inline GtkWidget* show_in_toplevel(GtkWidget* child, int width = 120, int height = 80) {
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_window_move(GTK_WINDOW(window), 0, 0);
  gtk_window_set_default_size(GTK_WINDOW(window), width, height);
  gtk_container_add(GTK_CONTAINER(window), child);
  gtk_widget_show_all(window);
  pump_until(
      [&] { return gtk_widget_get_mapped(child) && gdk_window_is_viewable(window->window); });
  // Let the first size negotiation and expose settle.
  pump_pending();
  return window;
}

// Gives `window` the X keyboard focus, as a window manager would on a click,
// and waits until the toolkit knows.
inline bool focus_toplevel(GtkWidget* window) {
  gdk_flush();
  if (!run_xdotool(
          {"xdotool", "windowfocus", "--sync", std::to_string(GDK_WINDOW_XID(window->window))}))
    return false;
  return pump_until([&] { return gtk_window_has_toplevel_focus(GTK_WINDOW(window)) != FALSE; });
}

}  // namespace gtk_test

#endif  // ORVA_GTK_TESTS_X_INPUT_H
