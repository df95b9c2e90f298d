// A document shell: one frame of the host. It loads addresses, shows the
// resulting document with its presentation, and owns the window that scripts
// see. Frames inside its document have document shells of their own.
#ifndef HOST_VOIDOCSHELL_H
#define HOST_VOIDOCSHELL_H

#include "host/voIDocumentLoaderObserver.h"
#include "host/voIURI.h"

class voIPresContext;
class voIPresShell;
class voIDOMDocument;
class voIDOMWindow;

class voIDocShell : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a2a-3b1d-4c2e-9f4a-6d8b2c0e102a}")
  // Loads `uri` synchronously and shows the document: "about:blank",
  // "file:" paths, and "chrome://<package>/content/<file>" from the
  // package's registered directory (voChromeRegistry.h). The observer hears
  // the load's start and end; a missing file gives VO_ERROR_FILE_NOT_FOUND
  // (also reported to the observer as the end status). `loadInfo` and
  // `flags` are accepted for compatibility and ignored.
  virtual voresult LoadURI(voIURI* uri, voISupports* loadInfo, uint32_t flags) = 0;
  virtual voresult GetCurrentURI(voIURI** result) = 0;
  virtual voresult SetDocLoaderObserver(voIDocumentLoaderObserver* observer) = 0;
  virtual voresult GetDocLoaderObserver(voIDocumentLoaderObserver** result) = 0;
  virtual voresult GetPresContext(voIPresContext** result) = 0;
  virtual voresult GetPresShell(voIPresShell** result) = 0;
  virtual voresult GetDocument(voIDOMDocument** result) = 0;
  // The frame's name ("" for a top-level shell).
  virtual voresult GetName(voString& result) = 0;
  virtual voresult SetName(const voString& name) = 0;
  // Null for a top-level shell or once the parent is gone.
  virtual voresult GetParent(voIDocShell** result) = 0;
};

// A new top-level document shell showing an empty HTML document.
voresult VO_NewDocShell(voIDocShell** result);

#endif
