// Kept apart from the tests: Xlib's macros (None, Bool, Status) clash with
// GoogleTest's names.
#include "wm-close-request.h"

#include <X11/Xlib.h>

namespace gtk_test {

bool send_close_request(unsigned long xid) {
  Display* manager = XOpenDisplay(nullptr);
  if (!manager) return false;
  XEvent event = {};
  event.xclient.type = ClientMessage;
  event.xclient.window = xid;
  event.xclient.message_type = XInternAtom(manager, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(manager, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(manager, xid, False, NoEventMask, &event);
  XCloseDisplay(manager);
  return true;
}

}  // namespace gtk_test
