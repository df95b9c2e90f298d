// Running a loaded page's script elements.
#ifndef HOST_SRC_FRAMES_VOPAGESCRIPTS_H
#define HOST_SRC_FRAMES_VOPAGESCRIPTS_H

#include "dom/voDOMDocument.h"
#include "host/voIScriptContext.h"

// Runs the document's <script> elements in document order through
// `context`, inline ones and those with a "src" (a "chrome:" or "file:"
// address, or one relative to the document), as a browser runs them while
// it parses. An element removed by an earlier script does not run; a
// failing script does not stop the ones after it.
void VO_RunPageScripts(voDOMDocument* doc, voIScriptContext* context);

#endif
