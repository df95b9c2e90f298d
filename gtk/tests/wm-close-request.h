// The window manager's close request, for tests of what a top-level does
// when the user closes it.
#ifndef ORVA_GTK_TESTS_WM_CLOSE_REQUEST_H
#define ORVA_GTK_TESTS_WM_CLOSE_REQUEST_H

namespace gtk_test {

// Sends WM_DELETE_WINDOW to the X window `xid` from a connection of its own,
// as a window manager would. False when the display cannot be opened.
bool send_close_request(unsigned long xid);

}  // namespace gtk_test

#endif  // ORVA_GTK_TESTS_WM_CLOSE_REQUEST_H
