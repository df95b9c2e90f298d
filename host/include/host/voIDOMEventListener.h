// Event listeners: the generic one and the grouped key, mouse, text and drag
// listeners that an event receiver registers by interface ID.
#ifndef HOST_VOIDOMEVENTLISTENER_H
#define HOST_VOIDOMEVENTLISTENER_H

#include "host/voIDOMEvent.h"

// Every handler returns VO_OK to let the host go on, or VO_EVENT_CONSUMED to
// stop the host's default handling of the event.
class voIDOMEventListener : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a1c-3b1d-4c2e-9f4a-6d8b2c0e101c}")
  virtual voresult HandleEvent(voIDOMEvent* event) = 0;
};

// "keydown", "keyup", "keypress".
class voIDOMKeyListener : public voIDOMEventListener {
 public:
  VO_DECLARE_INTERFACE(voIDOMEventListener, "{5e0c7a1d-3b1d-4c2e-9f4a-6d8b2c0e101d}")
  virtual voresult KeyDown(voIDOMEvent* event) = 0;
  virtual voresult KeyUp(voIDOMEvent* event) = 0;
  virtual voresult KeyPress(voIDOMEvent* event) = 0;
};

// "mousedown", "mouseup", "click", "dblclick", "mouseover", "mouseout".
class voIDOMMouseListener : public voIDOMEventListener {
 public:
  VO_DECLARE_INTERFACE(voIDOMEventListener, "{5e0c7a1e-3b1d-4c2e-9f4a-6d8b2c0e101e}")
  virtual voresult MouseDown(voIDOMEvent* event) = 0;
  virtual voresult MouseUp(voIDOMEvent* event) = 0;
  virtual voresult MouseClick(voIDOMEvent* event) = 0;
  virtual voresult MouseDblClick(voIDOMEvent* event) = 0;
  virtual voresult MouseOver(voIDOMEvent* event) = 0;
  virtual voresult MouseOut(voIDOMEvent* event) = 0;
};

// "text": input-method composition results.
class voIDOMTextListener : public voIDOMEventListener {
 public:
  VO_DECLARE_INTERFACE(voIDOMEventListener, "{5e0c7a1f-3b1d-4c2e-9f4a-6d8b2c0e101f}")
  virtual voresult HandleText(voIDOMEvent* event) = 0;
};

// The DOM's "dragenter", "dragover", "dragleave", "drop" and "dragstart"
// (and the older "dragexit", "dragdrop", "draggesture" for the same three).
class voIDOMDragListener : public voIDOMEventListener {
 public:
  VO_DECLARE_INTERFACE(voIDOMEventListener, "{5e0c7a20-3b1d-4c2e-9f4a-6d8b2c0e1020}")
  virtual voresult DragEnter(voIDOMEvent* event) = 0;
  virtual voresult DragOver(voIDOMEvent* event) = 0;
  virtual voresult DragExit(voIDOMEvent* event) = 0;
  virtual voresult DragDrop(voIDOMEvent* event) = 0;
  virtual voresult DragGesture(voIDOMEvent* event) = 0;
};

#endif
