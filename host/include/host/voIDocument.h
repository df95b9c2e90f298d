// What the host knows about a document beyond the DOM: where it came from,
// its principal and the script global object (window) it is shown in.
#ifndef HOST_VOIDOCUMENT_H
#define HOST_VOIDOCUMENT_H

#include "host/voIPrincipal.h"

class voIScriptGlobalObject;

class voIDocument : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a2b-3b1d-4c2e-9f4a-6d8b2c0e102b}")
  virtual voresult GetDocumentURL(voCString& result) = 0;
  virtual voresult GetContentType(voCString& result) = 0;
  // Never null: a document without one gets a principal for its address.
  virtual voresult GetPrincipal(voIPrincipal** result) = 0;
  virtual voresult SetPrincipal(voIPrincipal* principal) = 0;
  // Null while the document is not shown in a window.
  virtual voresult GetScriptGlobalObject(voIScriptGlobalObject** result) = 0;
};

#endif
