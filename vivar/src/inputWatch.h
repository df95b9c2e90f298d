// Read callbacks on a terminal's descriptors through the GLib main loop's
// I/O watch (what GDK's input functions wrap), so the library needs no display.
#ifndef VIVAR_INPUTWATCH_H
#define VIVAR_INPUTWATCH_H

#include "vivar/vivar.h"

// Calls `callback(data, fd, condition)` whenever `fd` is readable, hung up
// or in error. Returns the watch's tag (above 0), or 0 on failure.
int vivarInputAdd(int fd, VivarInputCallback callback, void* data);

// Removes a watch made by vivarInputAdd.
void vivarInputRemove(int tag);

#endif
