// The presentation shell of a shown document, with its view manager,
// scrollable root view and device context.
#ifndef HOST_VOIPRESSHELL_H
#define HOST_VOIPRESSHELL_H

#include "host/voIPresContext.h"

class voIDOMDocument;
class voICaret;
class voIViewManager;

class voIScrollableView : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a36-3b1d-4c2e-9f4a-6d8b2c0e1036}")
  // Size of the laid-out content (host units).
  virtual voresult GetContainerSize(voscoord* width, voscoord* height) = 0;
  virtual voresult GetScrollPosition(voscoord* x, voscoord* y) = 0;
};

class voIDeviceContext : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a37-3b1d-4c2e-9f4a-6d8b2c0e1037}")
  // Width of a vertical and height of a horizontal scroll bar (host units).
  virtual voresult GetScrollBarDimensions(float* width, float* height) = 0;
};

class voIViewManager : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a38-3b1d-4c2e-9f4a-6d8b2c0e1038}")
  virtual voresult GetRootScrollableView(voIScrollableView** result) = 0;
  virtual voresult GetDeviceContext(voIDeviceContext** result) = 0;
};

// The presentation shell also offers voISelectionController.
class voIPresShell : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a39-3b1d-4c2e-9f4a-6d8b2c0e1039}")
  virtual voresult GetDocument(voIDOMDocument** result) = 0;
  virtual voresult GetPresContext(voIPresContext** result) = 0;
  virtual voresult GetViewManager(voIViewManager** result) = 0;
  virtual voresult GetCaret(voICaret** result) = 0;
  // Brings layout up to date with the document.
  virtual voresult FlushPendingNotifications() = 0;
  // How many flushes happened (for tests and diagnostics).
  virtual voresult GetFlushCount(uint32_t* result) = 0;
};

#endif
