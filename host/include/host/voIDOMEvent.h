// DOM events: the base event, UI, key, mouse and composed-text events.
#ifndef HOST_VOIDOMEVENT_H
#define HOST_VOIDOMEVENT_H

#include "host/voIDOMNode.h"

class voIDOMEventTarget;

class voIDOMEvent : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a16-3b1d-4c2e-9f4a-6d8b2c0e1016}")
  enum : uint16_t { CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };
  virtual voresult GetType(voString& result) = 0;
  virtual voresult GetTarget(voIDOMEventTarget** result) = 0;
  virtual voresult GetCurrentTarget(voIDOMEventTarget** result) = 0;
  virtual voresult GetEventPhase(uint16_t* result) = 0;
  virtual voresult GetBubbles(bool* result) = 0;
  virtual voresult GetCancelable(bool* result) = 0;
  // Microseconds since 1970 when the event was made.
  virtual voresult GetTimeStamp(int64_t* result) = 0;
  virtual voresult StopPropagation() = 0;
  virtual voresult PreventDefault() = 0;
  virtual voresult GetDefaultPrevented(bool* result) = 0;
  virtual voresult InitEvent(const voString& type, bool canBubble, bool cancelable) = 0;
};

class voIDOMUIEvent : public voIDOMEvent {
 public:
  VO_DECLARE_INTERFACE(voIDOMEvent, "{5e0c7a17-3b1d-4c2e-9f4a-6d8b2c0e1017}")
  virtual voresult GetDetail(int32_t* result) = 0;
};

// Where a UI event happened in the text: the node and offset under the
// pointer, as the caret would be placed there.
class voIDOMRangeUIEvent : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a18-3b1d-4c2e-9f4a-6d8b2c0e1018}")
  virtual voresult GetRangeParent(voIDOMNode** result) = 0;
  virtual voresult GetRangeOffset(int32_t* result) = 0;
};

class voIDOMKeyEvent : public voIDOMUIEvent {
 public:
  VO_DECLARE_INTERFACE(voIDOMUIEvent, "{5e0c7a19-3b1d-4c2e-9f4a-6d8b2c0e1019}")
  // Key codes of keys without a character (a few common ones; any value is
  // allowed).
  enum : uint32_t {
    DOM_VK_BACK_SPACE = 8,
    DOM_VK_TAB = 9,
    DOM_VK_RETURN = 13,
    DOM_VK_SHIFT = 16,
    DOM_VK_CONTROL = 17,
    DOM_VK_ALT = 18,
    DOM_VK_ESCAPE = 27,
    DOM_VK_SPACE = 32,
    DOM_VK_PAGE_UP = 33,
    DOM_VK_PAGE_DOWN = 34,
    DOM_VK_END = 35,
    DOM_VK_HOME = 36,
    DOM_VK_LEFT = 37,
    DOM_VK_UP = 38,
    DOM_VK_RIGHT = 39,
    DOM_VK_DOWN = 40,
    DOM_VK_DELETE = 46,
    DOM_VK_F1 = 112,
    DOM_VK_F9 = 120,
    DOM_VK_F10 = 121
  };
  // The character typed (0 for keys without one).
  virtual voresult GetCharCode(uint32_t* result) = 0;
  virtual voresult GetKeyCode(uint32_t* result) = 0;
  virtual voresult GetAltKey(bool* result) = 0;
  virtual voresult GetCtrlKey(bool* result) = 0;
  virtual voresult GetShiftKey(bool* result) = 0;
  virtual voresult GetMetaKey(bool* result) = 0;
};

class voIDOMMouseEvent : public voIDOMUIEvent {
 public:
  VO_DECLARE_INTERFACE(voIDOMUIEvent, "{5e0c7a1a-3b1d-4c2e-9f4a-6d8b2c0e101a}")
  virtual voresult GetScreenX(int32_t* result) = 0;
  virtual voresult GetScreenY(int32_t* result) = 0;
  virtual voresult GetClientX(int32_t* result) = 0;
  virtual voresult GetClientY(int32_t* result) = 0;
  virtual voresult GetAltKey(bool* result) = 0;
  virtual voresult GetCtrlKey(bool* result) = 0;
  virtual voresult GetShiftKey(bool* result) = 0;
  virtual voresult GetMetaKey(bool* result) = 0;
  // 1 for the left button, 2 for the middle one, 3 for the right one.
  virtual voresult GetButton(uint16_t* result) = 0;
};

// Text composed by an input method, delivered as one event.
class voIPrivateTextEvent : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a1b-3b1d-4c2e-9f4a-6d8b2c0e101b}")
  virtual voresult GetText(voString& result) = 0;
};

#endif
