/*
 * Turns the host's DOM events into actions on the terminal. Each handler first queries the event
 * for the interface it needs and lets the event pass with VO_OK if that is absent. Key presses go
 * through kexMapKey and become a page script call, text for the terminal or both, while composed
 * text is sent as it comes. The mouse handlers paste and place the selection. The key listener's
 * suspend flag holds back only what KeyPress would send.
 */
#include "kexVornixListeners.h"

#include <new>
#include <string>

#include "host/voIDOMDocument.h"
#include "host/voIPresShell.h"
#include "host/voISelection.h"
#include "kexKeyMap.h"
#include "kexVornixLog.h"
#include "vornix/kexIVornixTerminal.h"
#include "vornix/kexVornixUtils.h"

namespace {

// `hold` owns the new listener while QueryInterface adds the caller's reference. When it goes out
// of scope the caller's reference remains, or, if the query failed, the listener is released.
template <class Listener>
voresult NewListener(voIDOMEventListener** result, kexIVornixTerminal* terminal) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  Listener* made = new (std::nothrow) Listener(terminal);
  if (!made) return VO_ERROR_OUT_OF_MEMORY;
  voCOMPtr<Listener> hold(made);
  return made->QueryInterface(voIDOMEventListener::GetIID(), reinterpret_cast<void**>(result));
}

}  // namespace

voresult VO_NewVornixKeyListener(voIDOMEventListener** result, kexIVornixTerminal* terminal) {
  return NewListener<kexVornixKeyListener>(result, terminal);
}
voresult VO_NewVornixTextListener(voIDOMEventListener** result, kexIVornixTerminal* terminal) {
  return NewListener<kexVornixTextListener>(result, terminal);
}
voresult VO_NewVornixMouseListener(voIDOMEventListener** result, kexIVornixTerminal* terminal) {
  return NewListener<kexVornixMouseListener>(result, terminal);
}
voresult VO_NewVornixDragListener(voIDOMEventListener** result, kexIVornixTerminal* terminal) {
  return NewListener<kexVornixDragListener>(result, terminal);
}

// Only traces the key, yet reports it as consumed; the mapping and sending happen in KeyPress.
voresult kexVornixKeyListener::KeyDown(voIDOMEvent* event) {
  voCOMPtr<voIDOMKeyEvent> key = VO_Query<voIDOMKeyEvent>(event);
  if (!key) return VO_OK;
  uint32_t code = 0;
  bool shift = false, ctrl = false, alt = false;
  key->GetKeyCode(&code);
  key->GetShiftKey(&shift);
  key->GetCtrlKey(&ctrl);
  key->GetAltKey(&alt);
  VRNX_TRACE(":kexVornixKeyListener::KeyDown:", 20,
             ("code=0x%x, shift=%d, ctrl=%d, alt=%d\n", code, shift, ctrl, alt));
  return VO_EVENT_CONSUMED;
}

voresult kexVornixKeyListener::KeyPress(voIDOMEvent* event) {
  voCOMPtr<voIDOMKeyEvent> key = VO_Query<voIDOMKeyEvent>(event);
  if (!key || !mTerminal) return VO_OK;
  uint32_t keyCode = 0, charCode = 0;
  bool shift = false, ctrl = false, alt = false;
  key->GetKeyCode(&keyCode);
  key->GetCharCode(&charCode);
  key->GetShiftKey(&shift);
  key->GetCtrlKey(&ctrl);
  key->GetAltKey(&alt);
  bool screenMode = false;
  // The screen mode is used for the trace alone and does not affect the mapping.
  mTerminal->GetScreenMode(&screenMode);
  VRNX_TRACE(":kexVornixKeyListener::KeyPress:", 20,
             ("keyCode=0x%x, charCode=0x%x, screenMode=%d\n", keyCode, charCode, screenMode));

  kexKeyAction action = kexMapKey(keyCode, charCode, shift, ctrl, alt);
  // A key without a mapping is left to whoever handles the event next.
  if (!action.handled) return VO_OK;
  VRNX_TRACE(":kexVornixKeyListener::KeyPress:", 20,
             ("escPrefix=%d, keyChar=0x%x, \n", action.escPrefix, (unsigned)action.character));

  if (action.script) {
    // The page's own key functions run even while keys are kept from the
    // shell: they only move the view.
    voCOMPtr<voIDOMDocument> doc;
    if (VO_SUCCEEDED(mTerminal->GetDocument(doc.OutParam())) && doc) {
      // The modifiers are passed as digits, shift first: with shift held and ctrl not, the call
      // ends in (1,0);
      std::string call = std::string(action.script) + "(" + (shift ? "1" : "0") + "," +
                         (ctrl ? "1" : "0") + ");";
      voString result;
      kexVornixUtils::ExecuteScript(doc.get(), voString::FromASCII(call.c_str()), result);
    }
  }
  // A character of 0 means that there is nothing to send, as for a key that only runs a script. A
  // suspended key is still reported as consumed below, although nothing was sent.
  if (!mSuspend && action.character != 0) {
    voString text;
    // The prefix is ESC and "[", so the character A with escPrefix set goes out as the three
    // characters ESC [ A, in a single call.
    if (action.escPrefix) text = u"\x1b[";
    text += action.character;
    mTerminal->SendTextAux(text);
  }
  return VO_EVENT_CONSUMED;
}

voresult kexVornixKeyListener::GetSuspend(bool* suspend) {
  if (!suspend) return VO_ERROR_NULL_POINTER;
  *suspend = mSuspend;
  return VO_OK;
}

// Takes effect from the next key press; keys held back meanwhile are not stored or sent later.
voresult kexVornixKeyListener::SetSuspend(bool suspend) {
  VRNX_TRACE(":kexVornixKeyListener::SetSuspend:", 20, ("aSuspend=0x%x\n", suspend));
  mSuspend = suspend;
  return VO_OK;
}

// Text from an input method arrives already composed, so it bypasses kexMapKey and goes out in one
// piece.
voresult kexVornixTextListener::HandleText(voIDOMEvent* event) {
  voCOMPtr<voIPrivateTextEvent> text = VO_Query<voIPrivateTextEvent>(event);
  if (text && mTerminal) {
    voString composed;
    text->GetText(composed);
    mTerminal->SendTextAux(composed);
  }
  return VO_OK;
}

voresult kexVornixMouseListener::MouseDown(voIDOMEvent* event) {
  voCOMPtr<voIDOMMouseEvent> mouse = VO_Query<voIDOMMouseEvent>(event);
  if (!mouse || !mTerminal) return VO_OK;
  uint16_t button = 0;
  mouse->GetButton(&button);
  VRNX_TRACE(":kexVornixMouseListener::MouseDown:", 20, ("buttonCode=%d\n", button));
  // Button 2 is the right button in DOM events; presses of the others do nothing here.
  if (button == 2) mTerminal->Paste();
  return VO_OK;
}

// Collapses the normal selection to the clicked point, given as a parent node and an offset within
// it.
voresult kexVornixMouseListener::MouseClick(voIDOMEvent* event) {
  voCOMPtr<voIDOMMouseEvent> mouse = VO_Query<voIDOMMouseEvent>(event);
  if (!mouse || !mTerminal) return VO_OK;
  voCOMPtr<voISelectionController> controller;
  // A terminal without a selection controller counts as a failure, whereas an event that carries
  // no range position is simply ignored further down.
  if (VO_FAILED(mTerminal->GetSelectionController(controller.OutParam())) || !controller)
    return VO_ERROR_FAILURE;
  voCOMPtr<voISelection> selection;
  controller->GetSelection(voISelectionController::SELECTION_NORMAL, selection.OutParam());
  voCOMPtr<voIDOMRangeUIEvent> place = VO_Query<voIDOMRangeUIEvent>(event);
  if (!selection || !place) return VO_OK;
  voCOMPtr<voIDOMNode> parent;
  int32_t offset = 0;
  place->GetRangeParent(parent.OutParam());
  place->GetRangeOffset(&offset);
  // Without a parent node the offset has no meaning, so the selection stays as it was.
  if (parent) selection->Collapse(parent.get(), offset);
  return VO_OK;
}
