// Start-up of the GDK layer and thin covers of GDK's global functions.
#ifndef ORVA_GDK_GDKBASE_H
#define ORVA_GDK_GDKBASE_H

#include <gdk/gdk.h>

#include <string>

namespace Orva {
namespace Gdk {

class Cursor;
class Window;

// Registers the layer's wrapper factories and opens the display. Without a
// display: with `exit_on_failure` a message and exit status 1, else false.
bool init(int* argc, char*** argv, bool exit_on_failure = true);

namespace Private {
// Registers the wrapper factories of the seven bridged GDK types.
void internal_init();
}  // namespace Private

void beep();
GdkAtom atom_intern(const std::string& name, bool only_if_exists);
GdkAtom atom_intern(const char* name, bool only_if_exists);
void set_sm_client_id(const std::string& id);
void set_sm_client_id(const char* id);
std::string set_locale();
void error_trap_push();
// The X error code caught since the matching push, 0 for none.
int error_trap_pop();
void set_use_xshm(bool use_xshm);
bool use_xshm();
std::string display();

// True when the grab FAILED (GDK's status was not GDK_GRAB_SUCCESS).
bool pointer_grab(Window* window, bool owner_events, unsigned int event_mask, Window* confine_to,
                  const Cursor& cursor, unsigned int time);
void pointer_ungrab(unsigned int time);
// True when the grab FAILED.
bool keyboard_grab(Window* window, bool owner_events, unsigned int time);
void keyboard_ungrab(unsigned int time);
bool pointer_grabbed();

int screen_width();
int screen_height();
int screen_width_mm();
int screen_height_mm();
void flush();

// Key auto-repeat is a setting of the whole X server. disable turns it off
// and remembers the state it found; restore puts that state back.
void key_repeat_disable();
void key_repeat_restore();

// The application's window under the pointer, or null.
Window* window_at_pointer(int* win_x, int* win_y);

}  // namespace Gdk
}  // namespace Orva

#endif  // ORVA_GDK_GDKBASE_H
