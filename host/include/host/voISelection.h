// Selections, the caret and the selection controller of a presentation.
#ifndef HOST_VOISELECTION_H
#define HOST_VOISELECTION_H

#include "host/voIDOMRange.h"

class voISelection : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a3f-3b1d-4c2e-9f4a-6d8b2c0e103f}")
  virtual voresult GetAnchorNode(voIDOMNode** result) = 0;
  virtual voresult GetAnchorOffset(int32_t* result) = 0;
  virtual voresult GetFocusNode(voIDOMNode** result) = 0;
  virtual voresult GetFocusOffset(int32_t* result) = 0;
  virtual voresult GetIsCollapsed(bool* result) = 0;
  virtual voresult GetRangeCount(int32_t* result) = 0;
  // A live view: changing the range changes the selection.
  virtual voresult GetRangeAt(int32_t index, voIDOMRange** result) = 0;
  // Places the selection (the caret) at one point. A null node gives
  // VO_ERROR_NULL_POINTER; an offset past the node's length or children
  // gives VO_ERROR_DOM_INDEX_SIZE_ERR.
  virtual voresult Collapse(voIDOMNode* node, int32_t offset) = 0;
  virtual voresult Extend(voIDOMNode* node, int32_t offset) = 0;
  virtual voresult RemoveAllRanges() = 0;
};

class voICaret : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a40-3b1d-4c2e-9f4a-6d8b2c0e1040}")
  virtual voresult SetCaretVisible(bool visible) = 0;
  virtual voresult GetCaretVisible(bool* result) = 0;
  virtual voresult SetCaretReadOnly(bool readOnly) = 0;
  virtual voresult GetCaretReadOnly(bool* result) = 0;
  virtual voresult SetCaretWidth(int32_t pixels) = 0;
  virtual voresult GetCaretWidth(int32_t* result) = 0;
  // The selection whose focus the caret shows.
  virtual voresult SetCaretDOMSelection(voISelection* selection) = 0;
  virtual voresult GetCaretDOMSelection(voISelection** result) = 0;
};

class voISelectionController : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a41-3b1d-4c2e-9f4a-6d8b2c0e1041}")
  enum : int16_t { SELECTION_NONE = 0, SELECTION_NORMAL = 1 };
  enum : int16_t { SELECTION_ANCHOR_REGION = 0, SELECTION_FOCUS_REGION = 1 };
  enum : int16_t { SELECTION_OFF = 0, SELECTION_HIDDEN = 1, SELECTION_ON = 2 };
  virtual voresult SetDisplaySelection(int16_t toggle) = 0;
  virtual voresult GetDisplaySelection(int16_t* result) = 0;
  // Only SELECTION_NORMAL exists; other types give VO_ERROR_INVALID_ARG.
  virtual voresult GetSelection(int16_t type, voISelection** result) = 0;
  // Scrolls the window so that the region's node is visible.
  virtual voresult ScrollSelectionIntoView(int16_t type, int16_t region) = 0;
  virtual voresult SetCaretEnabled(bool enabled) = 0;
  virtual voresult GetCaretEnabled(bool* result) = 0;
  virtual voresult SetCaretReadOnly(bool readOnly) = 0;
  // How often ScrollSelectionIntoView ran, and the node it brought into
  // view last (for tests and diagnostics).
  virtual voresult GetScrollIntoViewCount(uint32_t* result) = 0;
  virtual voresult GetLastScrolledNode(voIDOMNode** result) = 0;
};

#endif
