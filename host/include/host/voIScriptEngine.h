// The engine behind script evaluation in documents. The host's in-process
// engine (voDefaultScriptEngine.h) resolves calls to functions registered by
// name; another engine can be plugged in per script context or host-wide.
#ifndef HOST_VOISCRIPTENGINE_H
#define HOST_VOISCRIPTENGINE_H

#include "host/voIDOMEvent.h"
#include "host/voIPrincipal.h"

class voIDOMDocument;

class voIScriptEngine : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a3e-3b1d-4c2e-9f4a-6d8b2c0e103e}")
  // Evaluates `script` for `document` with the rights of `principal`.
  // `event` is the value of the name "event" (inline handlers), or null.
  // The result is the completion value as text; *isUndefined tells an
  // undefined value (whose text is empty) from an empty string.
  virtual voresult Evaluate(voIDOMDocument* document, const voString& script,
                            voIPrincipal* principal, voIDOMEvent* event, const char* url,
                            uint32_t lineNumber, voString& result, bool* isUndefined) = 0;
};

#endif
