// The host's event object. One class serves every kind; QueryInterface
// offers the interfaces of the kind it was made as.
#ifndef HOST_SRC_DOM_VODOMEVENT_H
#define HOST_SRC_DOM_VODOMEVENT_H

#include "host/voDOMEvents.h"
#include "host/voIDOMEventTarget.h"
#include "host/voSupportsImpl.h"

// Inherits the interfaces of all kinds at once, whatever the kind of the object. Use AsEvent, not
// a cast, to get a voIDOMEvent, and QueryInterface to learn what an event really offers.
class voDOMEvent final : public voObjectBase,
                         public voIDOMKeyEvent,
                         public voIDOMMouseEvent,
                         public voIDOMRangeUIEvent,
                         public voIPrivateTextEvent {
 public:
  static const voIID& ImplIID();
  // Returns null for null and for events of another class. The pointer carries no reference.
  static voDOMEvent* From(voISupports* p);

  voDOMEvent(voEventKind kind, const voDOMEventInit& init);

  voresult QueryInterface(const voIID& iid, void** result) override;
  // This one override serves all the interface bases, so they share a single count.
  uint32_t AddRef() override { return AddRefImpl(); }
  uint32_t Release() override { return ReleaseImpl(); }

  voresult GetType(voString& result) override;
  voresult GetTarget(voIDOMEventTarget** result) override;
  voresult GetCurrentTarget(voIDOMEventTarget** result) override;
  voresult GetEventPhase(uint16_t* result) override;
  voresult GetBubbles(bool* result) override;
  voresult GetCancelable(bool* result) override;
  voresult GetTimeStamp(int64_t* result) override;
  voresult StopPropagation() override;
  voresult PreventDefault() override;
  voresult GetDefaultPrevented(bool* result) override;
  voresult InitEvent(const voString& type, bool canBubble, bool cancelable) override;
  voresult GetDetail(int32_t* result) override;
  voresult GetCharCode(uint32_t* result) override;
  voresult GetKeyCode(uint32_t* result) override;
  voresult GetAltKey(bool* result) override;
  voresult GetCtrlKey(bool* result) override;
  voresult GetShiftKey(bool* result) override;
  voresult GetMetaKey(bool* result) override;
  voresult GetScreenX(int32_t* result) override;
  voresult GetScreenY(int32_t* result) override;
  voresult GetClientX(int32_t* result) override;
  voresult GetClientY(int32_t* result) override;
  voresult GetButton(uint16_t* result) override;
  voresult GetRangeParent(voIDOMNode** result) override;
  voresult GetRangeOffset(int32_t* result) override;
  voresult GetText(voString& result) override;

  // Adds no reference; a caller that hands the pointer out must call AddRef.
  voIDOMEvent* AsEvent();
  voEventKind Kind() const { return kind_; }
  // Drag events count as mouse events and offer voIDOMMouseEvent too.
  bool IsMouseKind() const { return kind_ == voEventKind::Mouse || kind_ == voEventKind::Drag; }
  const voString& Type() const { return init_.type; }
  bool Bubbles() const { return init_.bubbles; }
  bool Stopped() const { return stopped_; }
  bool DefaultPrevented() const { return defaultPrevented_; }
  bool Dispatching() const { return dispatching_; }
  // Pair each call with EndDispatch, and call SetCurrent only between the two.
  void BeginDispatch(voIDOMEventTarget* target);
  void EndDispatch();
  void SetCurrent(voIDOMEventTarget* current, uint16_t phase);

 private:
  voEventKind kind_;
  // A copy of the creator's values; only InitEvent changes it, and only the type and the two
  // flags.
  voDOMEventInit init_;
  int64_t timeStamp_;
  voCOMPtr<voIDOMEventTarget> target_;
  // Set only while listeners of a node are being served; null again after EndDispatch.
  voCOMPtr<voIDOMEventTarget> current_;
  // Zero means the event is not being delivered.
  uint16_t phase_ = 0;
  bool stopped_ = false;
  bool defaultPrevented_ = false;
  // Guards against dispatching an event again from inside its own listeners.
  bool dispatching_ = false;
};

#endif
