// Synchronous event dispatch through the host's DOM.
#ifndef HOST_SRC_DOM_VODOMEVENTDISPATCH_H
#define HOST_SRC_DOM_VODOMEVENTDISPATCH_H

#include "voDOMNode.h"

voresult VO_DispatchDOMEvent(voDOMNode* target, voIDOMEvent* event, bool* notCanceled);

#endif
