// Security principals, and the service that tells the trusted one apart.
#ifndef HOST_VOIPRINCIPAL_H
#define HOST_VOIPRINCIPAL_H

#include "host/voInterface.h"
#include "host/voString.h"

#define VO_SCRIPTSECURITYMANAGER_CONTRACTID "@orva-host.org/scriptsecuritymanager;1"

class voIPrincipal : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a3a-3b1d-4c2e-9f4a-6d8b2c0e103a}")
  // "[System Principal]" for the system principal, else the origin
  // ("scheme://host[:port]", or the whole address for schemes without a host).
  virtual voresult ToString(voCString& result) = 0;
  virtual voresult GetOrigin(voCString& result) = 0;
  virtual voresult Equals(voIPrincipal* other, bool* result) = 0;
};

class voIScriptSecurityManager : public voISupports {
 public:
  VO_DECLARE_INTERFACE(voISupports, "{5e0c7a3b-3b1d-4c2e-9f4a-6d8b2c0e103b}")
  // The one principal with every privilege: the host's own pages ("chrome:"
  // addresses) run with it.
  virtual voresult GetSystemPrincipal(voIPrincipal** result) = 0;
  virtual voresult IsSystemPrincipal(voIPrincipal* principal, bool* result) = 0;
  // The principal of content from `address`.
  virtual voresult GetCodebasePrincipal(const char* address, voIPrincipal** result) = 0;
};

#endif
