// Where events are dispatched and listeners attached.
#ifndef HOST_VOIDOMEVENTTARGET_H
#define HOST_VOIDOMEVENTTARGET_H

#include "host/voIDOMEventListener.h"

class voIDOMEventTarget : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a21-3b1d-4c2e-9f4a-6d8b2c0e1021}")
  // A listener is called through HandleEvent for events of `type`. Adding
  // the same listener twice for one type and phase keeps one registration.
  virtual voresult AddEventListener(const voString& type, voIDOMEventListener* listener,
                                    bool useCapture) = 0;
  virtual voresult RemoveEventListener(const voString& type, voIDOMEventListener* listener,
                                       bool useCapture) = 0;
  // Dispatches synchronously: capturing listeners from the document down,
  // then the target, then bubbling listeners and inline "on<type>" handler
  // attributes up to the document. *notCanceled is false when a listener
  // prevented the default action or consumed the event.
  virtual voresult DispatchEvent(voIDOMEvent* event, bool* notCanceled) = 0;
};

// Registration of grouped listeners by their interface ID (key, mouse, text,
// drag, or plain event listeners, which receive every event). The document
// offers it.
class voIDOMEventReceiver : public voIDOMEventTarget {
 public:
  VO_DECLARE_INTERFACE(voIDOMEventTarget, "{5e0c7a22-3b1d-4c2e-9f4a-6d8b2c0e1022}")
  // The listener must offer `iid`; otherwise VO_ERROR_NO_INTERFACE.
  virtual voresult AddEventListenerByIID(voIDOMEventListener* listener, const voIID& iid) = 0;
  // Unknown registrations give VO_ERROR_FAILURE.
  virtual voresult RemoveEventListenerByIID(voIDOMEventListener* listener, const voIID& iid) = 0;
};

#endif
