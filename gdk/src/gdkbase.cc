/*
 * Offers GDK's process-wide services as plain functions: start-up, atoms, error traps, grabs,
 * screen sizes and key repeat. init registers this layer's wrapper factories and then opens the
 * display, so it belongs before the calls that need a display. Many functions just convert
 * arguments and results; the key-repeat pair talks to X directly and shares a saved mode between
 * its two calls.
 */
#include "orva/gdk/gdkbase.h"

#include <X11/Xlib.h>
#include <gdk/gdkx.h>
#include <orva/base/class-record.h>

#include <cstdio>
#include <cstdlib>

#include "orva/gdk/cursor.h"
#include "orva/gdk/window.h"
#include "orva/gdk/wrap-cast.h"

namespace Orva {
namespace Gdk {

namespace {

// Takes ownership of text: it is copied first and then freed, and null gives an empty string.
std::string take_gdk_string(gchar* text) {
  std::string result(text ? text : "");
  g_free(text);
  return result;
}

// Null until GDK has opened a display, which the key-repeat functions take as a reason to do
// nothing.
Display* default_xdisplay() {
  GdkDisplay* display = gdk_display_get_default();
  return display ? GDK_DISPLAY_XDISPLAY(display) : nullptr;
}

// The server's auto-repeat mode before key_repeat_disable, -1 when not saved.
int saved_auto_repeat = -1;

}  // namespace

namespace Private {

void internal_init() {
  Orva::Private::register_layer_factories(Orva::Private::Layer::gdk);
}

}  // namespace Private

// Returns false only if exit_on_failure is false; otherwise a failed connection ends the program
// with status 1.
bool init(int* argc, char*** argv, bool exit_on_failure) {
  Private::internal_init();
  if (gdk_init_check(argc, argv)) return true;
  if (exit_on_failure) {
    std::fputs("Unable to open a connection to the X display.\n", stderr);
    std::exit(1);
  }
  return false;
}

void beep() {
  gdk_beep();
}

GdkAtom atom_intern(const std::string& name, bool only_if_exists) {
  return gdk_atom_intern(name.c_str(), only_if_exists);
}
GdkAtom atom_intern(const char* name, bool only_if_exists) {
  return gdk_atom_intern(name ? name : "", only_if_exists);
}

void set_sm_client_id(const std::string& id) {
  gdk_set_sm_client_id(id.c_str());
}
// Unlike the std::string overload this one can pass null, with which GDK removes the id.
void set_sm_client_id(const char* id) {
  gdk_set_sm_client_id(id);
}

std::string set_locale() {
  const gchar* locale = gdk_set_locale();
  return locale ? locale : "";
}

void error_trap_push() {
  gdk_error_trap_push();
}
// Returns the X error code caught since the matching push, or 0. Requests are buffered, so call
// flush() before this, or an error may arrive after the trap is gone.
int error_trap_pop() {
  return gdk_error_trap_pop();
}

void set_use_xshm(bool use_xshm) {
  gdk_set_use_xshm(use_xshm);
}
bool use_xshm() {
  return gdk_get_use_xshm();
}

std::string display() {
  return take_gdk_string(gdk_get_display());
}

// The result is true when the grab failed and false on success, as in keyboard_grab. window must
// not be null, while a null confine_to leaves the pointer unconfined.
bool pointer_grab(Window* window, bool owner_events, unsigned int event_mask, Window* confine_to,
                  const Cursor& cursor, unsigned int time) {
  GdkGrabStatus status =
      gdk_pointer_grab(window->gdk_window(), owner_events, static_cast<GdkEventMask>(event_mask),
                       confine_to ? confine_to->gdk_window() : nullptr, cursor.gdk_cursor(), time);
  return status != GDK_GRAB_SUCCESS;
}

void pointer_ungrab(unsigned int time) {
  gdk_pointer_ungrab(time);
}

bool keyboard_grab(Window* window, bool owner_events, unsigned int time) {
  return gdk_keyboard_grab(window->gdk_window(), owner_events, time) != GDK_GRAB_SUCCESS;
}

void keyboard_ungrab(unsigned int time) {
  gdk_keyboard_ungrab(time);
}
bool pointer_grabbed() {
  return gdk_pointer_is_grabbed();
}

int screen_width() {
  return gdk_screen_width();
}
int screen_height() {
  return gdk_screen_height();
}
int screen_width_mm() {
  return gdk_screen_width_mm();
}
int screen_height_mm() {
  return gdk_screen_height_mm();
}
void flush() {
  gdk_flush();
}

// Today's GDK has no key-repeat calls, so the X11 requests are made directly.
void key_repeat_disable() {
  Display* xdisplay = default_xdisplay();
  if (!xdisplay) return;
  // Saves the mode on the first call only. A second disable would otherwise read the mode already
  // switched off, and restore would leave repeat off for good.
  if (saved_auto_repeat < 0) {
    XKeyboardState state;
    XGetKeyboardControl(xdisplay, &state);
    saved_auto_repeat = state.global_auto_repeat;
  }
  XAutoRepeatOff(xdisplay);
  XFlush(xdisplay);
}

void key_repeat_restore() {
  Display* xdisplay = default_xdisplay();
  if (!xdisplay || saved_auto_repeat < 0) return;
  if (saved_auto_repeat == AutoRepeatModeOn) {
    XAutoRepeatOn(xdisplay);
  } else {
    XAutoRepeatOff(xdisplay);
  }
  // Back to "not saved", so another restore does nothing and the next disable reads the mode
  // afresh.
  saved_auto_repeat = -1;
  XFlush(xdisplay);
}

// GDK adds no reference to the window it returns, hence the borrowed wrap.
Window* window_at_pointer(int* win_x, int* win_y) {
  return Private::wrap_borrowed<Window>(gdk_window_at_pointer(win_x, win_y));
}

}  // namespace Gdk
}  // namespace Orva
