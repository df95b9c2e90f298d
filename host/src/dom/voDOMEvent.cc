/*
 * Implements one event object for generic, key, mouse, drag and text events. The kind fixed at
 * construction decides which interfaces QueryInterface offers, while the getters read a shared
 * init_ record. The dispatcher calls BeginDispatch, then SetCurrent for each node it visits, then
 * EndDispatch; listeners talk back through StopPropagation and PreventDefault, which only set
 * flags for the dispatcher to read.
 */
#include "voDOMEvent.h"

#include "host/prtime.h"

// An id that stands for the class itself, not for an interface. From uses it to tell these events
// from other implementations.
const voIID& voDOMEvent::ImplIID() {
  static const voIID kIID = VO_ParseID("{5e0c7afe-3b1d-4c2e-9f4a-6d8b2c0e1ffe}");
  return kIID;
}

voDOMEvent* voDOMEvent::From(voISupports* p) {
  if (!p) return nullptr;
  void* v = nullptr;
  if (VO_FAILED(p->QueryInterface(ImplIID(), &v)) || !v) return nullptr;
  auto* e = static_cast<voDOMEvent*>(v);
  // Gives back the reference QueryInterface added, so the result is borrowed and lives only as
  // long as the caller holds the event.
  e->Release();
  return e;
}

voDOMEvent::voDOMEvent(voEventKind kind, const voDOMEventInit& init)
    : kind_(kind), init_(init), timeStamp_(PR_Now()) {}

voIDOMEvent* voDOMEvent::AsEvent() {
  // The key and mouse bases each bring their own voIDOMEvent, so a direct cast would be ambiguous.
  // The choice depends on kind_ alone, so one event always gives the same pointer.
  if (IsMouseKind()) return static_cast<voIDOMMouseEvent*>(this);
  return static_cast<voIDOMKeyEvent*>(this);
}

voresult voDOMEvent::QueryInterface(const voIID& iid, void** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  void* p = nullptr;
  bool ui = kind_ != voEventKind::Generic;
  // From casts the void pointer straight back to voDOMEvent, so this branch must store plain this
  // and not an interface base, whose address may differ.
  if (iid == ImplIID())
    p = this;
  else if (iid == voISupports::GetIID())
    p = static_cast<voISupports*>(AsEvent());
  else if (iid == voIDOMEvent::GetIID())
    p = AsEvent();
  else if (iid == voIDOMUIEvent::GetIID() && ui)
    p = static_cast<voIDOMUIEvent*>(AsEvent());
  else if (iid == voIDOMRangeUIEvent::GetIID() && ui)
    p = static_cast<voIDOMRangeUIEvent*>(this);
  else if (iid == voIDOMKeyEvent::GetIID() && kind_ == voEventKind::Key)
    p = static_cast<voIDOMKeyEvent*>(this);
  else if (iid == voIDOMMouseEvent::GetIID() && IsMouseKind())
    p = static_cast<voIDOMMouseEvent*>(this);
  else if (iid == voIPrivateTextEvent::GetIID() && kind_ == voEventKind::Text)
    p = static_cast<voIPrivateTextEvent*>(this);
  if (!p) return VO_ERROR_NO_INTERFACE;
  AddRef();
  *result = p;
  return VO_OK;
}

namespace {

template <class T>
voresult Out(T value, T* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = value;
  return VO_OK;
}

}  // namespace

voresult voDOMEvent::GetType(voString& result) {
  result = init_.type;
  return VO_OK;
}
voresult voDOMEvent::GetTarget(voIDOMEventTarget** result) {
  return VO_HandOut(target_.get(), result);
}
voresult voDOMEvent::GetCurrentTarget(voIDOMEventTarget** result) {
  return VO_HandOut(current_.get(), result);
}
voresult voDOMEvent::GetEventPhase(uint16_t* result) {
  return Out(phase_, result);
}
voresult voDOMEvent::GetBubbles(bool* result) {
  return Out(init_.bubbles, result);
}
voresult voDOMEvent::GetCancelable(bool* result) {
  return Out(init_.cancelable, result);
}
voresult voDOMEvent::GetTimeStamp(int64_t* result) {
  return Out(timeStamp_, result);
}

voresult voDOMEvent::StopPropagation() {
  // The dispatcher checks this flag between nodes, so the remaining listeners of the current node
  // still run.
  stopped_ = true;
  return VO_OK;
}

voresult voDOMEvent::PreventDefault() {
  // For an event that is not cancelable the call succeeds but changes nothing.
  if (init_.cancelable) defaultPrevented_ = true;
  return VO_OK;
}

voresult voDOMEvent::GetDefaultPrevented(bool* result) {
  return Out(defaultPrevented_, result);
}

voresult voDOMEvent::InitEvent(const voString& type, bool canBubble, bool cancelable) {
  // Dispatch reads the type and flags as it goes, so they must not change under it.
  if (dispatching_) return VO_ERROR_FAILURE;
  init_.type = type;
  init_.bubbles = canBubble;
  init_.cancelable = cancelable;
  return VO_OK;
}

// This getter and those below answer for every kind; QueryInterface limits which of them a caller
// can reach.
voresult voDOMEvent::GetDetail(int32_t* result) {
  return Out(init_.detail, result);
}
voresult voDOMEvent::GetCharCode(uint32_t* result) {
  return Out(init_.charCode, result);
}
voresult voDOMEvent::GetKeyCode(uint32_t* result) {
  return Out(init_.keyCode, result);
}
voresult voDOMEvent::GetAltKey(bool* result) {
  return Out(init_.altKey, result);
}
voresult voDOMEvent::GetCtrlKey(bool* result) {
  return Out(init_.ctrlKey, result);
}
voresult voDOMEvent::GetShiftKey(bool* result) {
  return Out(init_.shiftKey, result);
}
voresult voDOMEvent::GetMetaKey(bool* result) {
  return Out(init_.metaKey, result);
}
voresult voDOMEvent::GetScreenX(int32_t* result) {
  return Out(init_.screenX, result);
}
voresult voDOMEvent::GetScreenY(int32_t* result) {
  return Out(init_.screenY, result);
}
voresult voDOMEvent::GetClientX(int32_t* result) {
  return Out(init_.clientX, result);
}
voresult voDOMEvent::GetClientY(int32_t* result) {
  return Out(init_.clientY, result);
}
voresult voDOMEvent::GetButton(uint16_t* result) {
  return Out(init_.button, result);
}
voresult voDOMEvent::GetRangeParent(voIDOMNode** result) {
  return VO_HandOut(init_.rangeParent.get(), result);
}
voresult voDOMEvent::GetRangeOffset(int32_t* result) {
  return Out(init_.rangeOffset, result);
}
voresult voDOMEvent::GetText(voString& result) {
  result = init_.text;
  return VO_OK;
}

void voDOMEvent::BeginDispatch(voIDOMEventTarget* target) {
  target_ = target;
  // A stop from before this dispatch is forgotten, but defaultPrevented_ is left alone, so an
  // earlier PreventDefault still counts.
  stopped_ = false;
  dispatching_ = true;
}

void voDOMEvent::EndDispatch() {
  // Without this reset the event could be neither dispatched nor initialized again. target_ is
  // kept, so GetTarget still answers afterwards.
  dispatching_ = false;
  current_ = nullptr;
  phase_ = 0;
}

void voDOMEvent::SetCurrent(voIDOMEventTarget* current, uint16_t phase) {
  current_ = current;
  phase_ = phase;
}

voresult VO_NewDOMEvent(voEventKind kind, const voDOMEventInit& init, voIDOMEvent** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  // An event without a type is refused before anything is made.
  if (init.type.empty()) return VO_ERROR_INVALID_ARG;
  voCOMPtr<voDOMEvent> e(new voDOMEvent(kind, init));
  *result = e->AsEvent();
  (*result)->AddRef();
  return VO_OK;
}
