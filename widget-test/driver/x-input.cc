/*
 * Turns pointer and keyboard actions into runs of the xdotool command, each finished before the
 * call returns, so actions happen in the order they are called. GDK must be initialised first,
 * because pointer_to asks its default display where the pointer is.
 */
#include "x-input.h"

#include <gdk/gdk.h>
#include <glib.h>

namespace e2e {

bool xdotool(const std::vector<std::string>& arguments) {
  std::vector<std::string> copy = arguments;
  copy.insert(copy.begin(), "xdotool");
  std::vector<char*> argv;
  // These pointers reach into the strings of `copy`, so the command name is inserted before they
  // are taken and `copy` must not change until the spawn returns.
  for (std::string& argument : copy) argv.push_back(&argument[0]);
  argv.push_back(nullptr);
  gint status = -1;
  gboolean ran = g_spawn_sync(nullptr, argv.data(), nullptr, G_SPAWN_SEARCH_PATH, nullptr, nullptr,
                              nullptr, nullptr, &status, nullptr);
  return ran && status == 0;
}

bool pointer_to(int x, int y) {
  // A synchronous move to where the pointer already is waits for a motion
  // that never comes.
  int now_x = -1, now_y = -1;
  gdk_display_get_pointer(gdk_display_get_default(), nullptr, &now_x, &now_y, nullptr);
  if (now_x == x && now_y == y) return true;
  return xdotool({"mousemove", "--sync", std::to_string(x), std::to_string(y)});
}

bool click_at(int x, int y) {
  return pointer_to(x, y) && xdotool({"click", "1"});
}

bool drag(int from_x, int from_y, int to_x, int to_y) {
  if (!pointer_to(from_x, from_y) || !xdotool({"mousedown", "1"})) return false;
  const int steps = 8;
  for (int i = 1; i <= steps; ++i) {
    // Multiplying before dividing makes step 8 land exactly on the target: from 100 to 180 the
    // stops are 110, 120 and so on to 180.
    if (!pointer_to(from_x + (to_x - from_x) * i / steps, from_y + (to_y - from_y) * i / steps))
      return false;
  }
  return xdotool({"mouseup", "1"});
}

bool focus(unsigned long window) {
  return xdotool({"windowfocus", "--sync", std::to_string(window)});
}

bool keys(const std::vector<std::string>& names) {
  std::vector<std::string> arguments = {"key", "--delay", "20"};
  arguments.insert(arguments.end(), names.begin(), names.end());
  return xdotool(arguments);
}

}  // namespace e2e
