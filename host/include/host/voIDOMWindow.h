// Windows as scripts see them: the document, the frames, scrolling.
#ifndef HOST_VOIDOMWINDOW_H
#define HOST_VOIDOMWINDOW_H

#include "host/voIDOMDocument.h"

class voIDOMWindowCollection;

class voIDOMWindow : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a27-3b1d-4c2e-9f4a-6d8b2c0e1027}")
  virtual voresult GetDocument(voIDOMDocument** result) = 0;
  // The windows of the frames (iframe and frame elements) of the document,
  // in document order.
  virtual voresult GetFrames(voIDOMWindowCollection** result) = 0;
  virtual voresult GetName(voString& result) = 0;
  // Null for a top-level window.
  virtual voresult GetParent(voIDOMWindow** result) = 0;
  // Scroll position in pixels; scrolling stays within the document.
  virtual voresult GetScrollX(int32_t* result) = 0;
  virtual voresult GetScrollY(int32_t* result) = 0;
  virtual voresult ScrollBy(int32_t xPixels, int32_t yPixels) = 0;
  virtual voresult ScrollTo(int32_t xPixels, int32_t yPixels) = 0;
};

// The window of a chrome page that scripts of that page use; the same
// object as the window.
class voIDOMWindowInternal : public voIDOMWindow {
 public:
  VO_DECLARE_INTERFACE(voIDOMWindow, "{5e0c7a28-3b1d-4c2e-9f4a-6d8b2c0e1028}")
};

class voIDOMWindowCollection : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a29-3b1d-4c2e-9f4a-6d8b2c0e1029}")
  virtual voresult GetLength(uint32_t* result) = 0;
  virtual voresult Item(uint32_t index, voIDOMWindow** result) = 0;
  // The frame whose name is `name`, or null.
  virtual voresult NamedItem(const voString& name, voIDOMWindow** result) = 0;
};

#endif
