// Addresses.
#ifndef HOST_VOIURI_H
#define HOST_VOIURI_H

#include "host/voCOMPtr.h"
#include "host/voInterface.h"
#include "host/voString.h"

#define VO_SIMPLEURI_CONTRACTID "@orva-host.org/network/simple-uri;1"

class voIURI : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a46-3b1d-4c2e-9f4a-6d8b2c0e1046}")
  virtual voresult GetSpec(voCString& result) = 0;
  // The text must begin with a scheme ("letters:"); otherwise
  // VO_ERROR_INVALID_ARG and the address is unchanged.
  virtual voresult SetSpec(const char* address) = 0;
  // Lower case, without the colon.
  virtual voresult GetScheme(voCString& result) = 0;
  // Everything after "scheme:".
  virtual voresult GetPath(voCString& result) = 0;
  // "host[:port]" of "scheme://host[:port]/...", else empty.
  virtual voresult GetHostPort(voCString& result) = 0;
  virtual voresult Equals(voIURI* other, bool* result) = 0;
};

voresult VO_NewURI(const char* address, voIURI** result);

#endif
