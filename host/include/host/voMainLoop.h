// The host's main loop: GLib's default main context, where the terminal's
// output callbacks, script timers and (later) the display's socket all
// dispatch.
#ifndef HOST_VOMAINLOOP_H
#define HOST_VOMAINLOOP_H

#include "host/voIDocShell.h"

// Runs the default main context until VO_QuitMainLoop, the application
// shell service's Quit, or the document shell's document is replaced or
// gone. Nested runs each wait for their own quit. Fails with
// VO_ERROR_NOT_INITIALIZED when the shell shows no document.
voresult VO_RunDocument(voIDocShell* shell);

// Ends the innermost VO_RunDocument (from a callback of the loop).
void VO_QuitMainLoop();

// Dispatches what is ready without waiting; true if anything was.
bool VO_RunPendingEvents();

#endif
