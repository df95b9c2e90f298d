// The terminal controller as its session sees it: the document it shows,
// that document's presentation and selection, and the size of the window.
// The controller's other calls (sending text, history, prompt, key
// handling) join this interface when the controller itself is built; the
// calls below keep their relative order.
#ifndef VORNIX_KEXIVORNIXTERMINAL_H
#define VORNIX_KEXIVORNIXTERMINAL_H

#include "host/prtypes.h"
#include "host/voInterface.h"

class voIDocShell;
class voIDOMDocument;
class voIPresShell;
class voISelectionController;

class kexIVornixTerminal : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{0eb82b20-43a2-11d3-8e76-006008948af5}")

  // Reads whatever the terminal has for the session.
  virtual voresult Poll() = 0;
  virtual voresult GetDocShell(voIDocShell** result) = 0;
  virtual voresult GetPresShell(voIPresShell** result) = 0;
  virtual voresult GetDOMDocument(voIDOMDocument** result) = 0;
  virtual voresult GetSelectionController(voISelectionController** result) = 0;
  virtual voresult ShowCaret() = 0;
  // Rows and columns of characters that fit the window, and its size in
  // pixels.
  virtual voresult ScreenSize(PRInt32* rows, PRInt32* cols, PRInt32* xPixels,
                              PRInt32* yPixels) = 0;
};

#endif
