// The X windows of the display as any other client sees them: the program's
// top-levels and, inside one, the windows its widgets made for themselves
// (buttons, ranges and pane handles take input through windows of their
// own, which tell where those widgets are).
#ifndef WIDGET_TEST_DRIVER_X_TREE_H
#define WIDGET_TEST_DRIVER_X_TREE_H

#include <string>
#include <vector>

namespace x_tree {

struct Box {
  unsigned long id = 0;
  int x = 0, y = 0, width = 0, height = 0;  // root coordinates
  bool input_only = false;
  bool override_redirect = false;
  int centre_x() const { return x + width / 2; }
  int centre_y() const { return y + height / 2; }
};

// The viewable children of the root window, bottom to top.
std::vector<Box> viewable_toplevels();

// Every viewable window inside `window`, depth first, parents before
// children, siblings bottom to top.
std::vector<Box> viewable_descendants(unsigned long window);

// The viewable input-only windows inside `window`, top to bottom and, in a
// row, left to right.
std::vector<Box> input_windows(unsigned long window);

// The viewable input-output windows directly inside `window` (entries and
// menu bars draw in windows of their own), top to bottom.
std::vector<Box> drawing_children(unsigned long window);

// The window's title, empty when it has none.
std::string title(unsigned long window);

// Sends WM_DELETE_WINDOW to the window, as a window manager would when the
// user closes it.
bool send_close_request(unsigned long window);

// Moves and resizes a top-level directly: there is no window manager.
void move_resize(unsigned long window, int x, int y, int width, int height);

}  // namespace x_tree

#endif  // WIDGET_TEST_DRIVER_X_TREE_H
