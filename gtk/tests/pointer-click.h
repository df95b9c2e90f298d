// Clicks on widgets with real X input, for tests of widgets that have X
// windows of their own (entries, menu items in a popup menu).
#ifndef ORVA_GTK_TESTS_POINTER_CLICK_H
#define ORVA_GTK_TESTS_POINTER_CLICK_H

#include <gtk/gtk.h>

#include <string>
#include <vector>

#include "gtk-test-env.h"
#include "x-input.h"

namespace gtk_test {

inline bool xdotool(std::vector<std::string> arguments) {
  gdk_flush();
  arguments.insert(arguments.begin(), "xdotool");
  return run_xdotool(arguments);
}

// Handles every event the X server has sent so far: xdotool has ended, so
// its input is queued before the reply to this round trip.
inline void settle() {
  gdk_display_sync(gdk_display_get_default());
  pump_pending();
}

// The screen position of the point (x, y) of `widget`'s allocation, found
// through its toplevel, since the widget may have a window of its own.
inline bool screen_position(GtkWidget* widget, int x, int y, int* screen_x, int* screen_y) {
  GtkWidget* toplevel = gtk_widget_get_toplevel(widget);
  int origin_x = 0, origin_y = 0;
  if (!gtk_widget_translate_coordinates(widget, toplevel, x, y, screen_x, screen_y)) return false;
  gdk_window_get_origin(toplevel->window, &origin_x, &origin_y);
  *screen_x += origin_x;
  *screen_y += origin_y;
  return true;
}

// Moves the pointer onto (x, y) of `widget`; with `button` clicks there.
// A synchronous move to where the pointer already is would wait for a
// motion that never comes, so the pointer leaves first.
inline bool point_at(GtkWidget* widget, int x, int y, bool click = true) {
  int screen_x = 0, screen_y = 0;
  if (!screen_position(widget, x, y, &screen_x, &screen_y)) return false;
  std::vector<std::string> arguments = {"mousemove",
                                        "1000",
                                        "760",
                                        "mousemove",
                                        "--sync",
                                        std::to_string(screen_x),
                                        std::to_string(screen_y)};
  if (click) {
    arguments.push_back("click");
    arguments.push_back("1");
  }
  bool done = xdotool(arguments);
  settle();
  return done;
}

// Clicks the middle of `widget`'s left edge.
inline bool click_widget(GtkWidget* widget) {
  return point_at(widget, 5, widget->allocation.height / 2);
}

}  // namespace gtk_test

#endif  // ORVA_GTK_TESTS_POINTER_CLICK_H
