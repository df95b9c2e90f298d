// Kept apart from the tests: Xlib's macros (None, Bool, Status) clash with
// GoogleTest's names. Each call opens a connection of its own, so that it
// sees the server's state after everything the program sent.
//
// The program's widgets show in the X tree as windows of their own only when
// the toolkit makes every window a real X window (GDK_NATIVE_WINDOWS, set by
// the tests when they start it); otherwise it draws them inside its
// top-levels itself.
#include "x-tree.h"

#include <X11/Xatom.h>
#include <gdk/gdk.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <memory>

namespace x_tree {
namespace {

// A window may vanish between two requests: its errors are expected, and
// the toolkit's error handler (the process's only one) must ignore them.
struct DisplayCloser {
  void operator()(Display* display) const {
    XSync(display, False);
    XCloseDisplay(display);
    gdk_error_trap_pop();
  }
};
typedef std::unique_ptr<Display, DisplayCloser> Connection;

Connection open() {
  Display* display = XOpenDisplay(nullptr);
  if (display) gdk_error_trap_push();
  return Connection(display);
}

std::vector<Window> children_of(Display* display, Window window) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned int count = 0;
  std::vector<Window> out;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    out.assign(children, children + count);
    if (children) XFree(children);
  }
  return out;
}

bool describe(Display* display, Window window, Box* box) {
  XWindowAttributes attributes;
  if (!XGetWindowAttributes(display, window, &attributes)) return false;
  if (attributes.map_state != IsViewable) return false;
  Window child = 0;
  XTranslateCoordinates(display, window, DefaultRootWindow(display), 0, 0, &box->x, &box->y,
                        &child);
  box->id = window;
  box->width = attributes.width;
  box->height = attributes.height;
  box->input_only = attributes.c_class == InputOnly;
  box->override_redirect = attributes.override_redirect;
  return true;
}

void collect(Display* display, Window window, std::vector<Box>* out) {
  for (Window child : children_of(display, window)) {
    Box box;
    if (!describe(display, child, &box)) continue;
    out->push_back(box);
    collect(display, child, out);
  }
}

}  // namespace

std::vector<Box> viewable_toplevels() {
  std::vector<Box> out;
  Connection display = open();
  if (!display) return out;
  for (Window child : children_of(display.get(), DefaultRootWindow(display.get()))) {
    Box box;
    if (describe(display.get(), child, &box)) out.push_back(box);
  }
  return out;
}

std::vector<Box> viewable_descendants(unsigned long window) {
  std::vector<Box> out;
  Connection display = open();
  if (display) collect(display.get(), window, &out);
  return out;
}

std::vector<Box> input_windows(unsigned long window) {
  std::vector<Box> all = viewable_descendants(window), out;
  std::copy_if(all.begin(), all.end(), std::back_inserter(out),
               [](const Box& box) { return box.input_only; });
  std::stable_sort(out.begin(), out.end(), [](const Box& a, const Box& b) {
    return a.y != b.y ? a.y < b.y : a.x < b.x;
  });
  return out;
}

std::vector<Box> drawing_children(unsigned long window) {
  std::vector<Box> out;
  Connection display = open();
  if (!display) return out;
  for (Window child : children_of(display.get(), window)) {
    Box box;
    // The toolkit keeps a 1x1 window of its own at (-1, -1).
    if (describe(display.get(), child, &box) && !box.input_only && box.width > 1 &&
        box.height > 1)
      out.push_back(box);
  }
  std::stable_sort(out.begin(), out.end(), [](const Box& a, const Box& b) { return a.y < b.y; });
  return out;
}

std::string title(unsigned long window) {
  Connection display = open();
  if (!display) return "";
  XTextProperty property;
  std::string text;
  if (XGetWMName(display.get(), window, &property) && property.value) {
    text.assign(reinterpret_cast<const char*>(property.value), property.nitems);
    XFree(property.value);
  }
  return text;
}

bool send_close_request(unsigned long window) {
  Connection display = open();
  if (!display) return false;
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display.get(), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display.get(), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display.get(), window, False, NoEventMask, &event);
  XSync(display.get(), False);
  return true;
}

void move_resize(unsigned long window, int x, int y, int width, int height) {
  Connection display = open();
  if (!display) return;
  XMoveResizeWindow(display.get(), window, x, y, width, height);
  XSync(display.get(), False);
}

}  // namespace x_tree
