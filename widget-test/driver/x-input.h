// Real X input for the end-to-end tests: xdotool moves the pointer, clicks,
// drags and types on the test's display.
#ifndef WIDGET_TEST_DRIVER_X_INPUT_H
#define WIDGET_TEST_DRIVER_X_INPUT_H

#include <string>
#include <vector>

namespace e2e {

bool xdotool(const std::vector<std::string>& arguments);

bool pointer_to(int x, int y);
bool click_at(int x, int y);
// Presses button 1 at (from_x, from_y), moves in steps to (to_x, to_y) and
// releases it there.
bool drag(int from_x, int from_y, int to_x, int to_y);
// Gives the window the keyboard focus, as a window manager would.
bool focus(unsigned long window);
bool keys(const std::vector<std::string>& names);

}  // namespace e2e

#endif  // WIDGET_TEST_DRIVER_X_INPUT_H
