// Making synthetic events for dispatch.
#ifndef HOST_VODOMEVENTS_H
#define HOST_VODOMEVENTS_H

#include "host/voCOMPtr.h"
#include "host/voIDOMEvent.h"

// Drag events ("dragenter", "dragover", "dragleave", "drop", "dragstart")
// are mouse events too, with the pointer's position and buttons.
enum class voEventKind { Generic, UI, Key, Mouse, Text, Drag };

struct voDOMEventInit {
  voString type;  // "keypress", "click", "text", ...
  bool bubbles = true;
  bool cancelable = true;
  // Key events.
  uint32_t keyCode = 0;
  uint32_t charCode = 0;
  bool shiftKey = false;
  bool ctrlKey = false;
  bool altKey = false;
  bool metaKey = false;
  // Mouse events.
  uint16_t button = 1;
  int32_t clientX = 0;
  int32_t clientY = 0;
  int32_t screenX = 0;
  int32_t screenY = 0;
  int32_t detail = 0;
  // Text events.
  voString text;
  // UI events: the caret position under the pointer.
  voCOMPtr<voIDOMNode> rangeParent;
  int32_t rangeOffset = 0;
};

// A new event of the given kind. Key events offer voIDOMKeyEvent, mouse
// and drag events voIDOMMouseEvent, text events voIPrivateTextEvent; every UI kind
// offers voIDOMRangeUIEvent.
voresult VO_NewDOMEvent(voEventKind kind, const voDOMEventInit& init, voIDOMEvent** result);

#endif
