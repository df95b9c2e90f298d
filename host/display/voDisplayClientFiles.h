// The client's files (page, script, stylesheet from client/), built into
// the library so that what the browser runs is always this build's own.
#ifndef HOST_DISPLAY_VODISPLAYCLIENTFILES_H
#define HOST_DISPLAY_VODISPLAYCLIENTFILES_H

#include <string>

// The file's content, or "" for a name that is not one of them.
std::string VO_DisplayClientFile(const char* name);

#endif
