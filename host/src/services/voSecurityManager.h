// Principals and the script security manager service.
#ifndef HOST_SRC_SERVICES_VOSECURITYMANAGER_H
#define HOST_SRC_SERVICES_VOSECURITYMANAGER_H

#include "host/voIPrincipal.h"
#include "host/voSupportsImpl.h"

// Pairs a principal, which is either the system or an origin, with the service that hands
// principals out. The manager creates its system principal once and recognises it by object
// identity, while principals for addresses are made on request.
class voPrincipal final : public voSupportsImpl<voPrincipal, voIPrincipal> {
 public:
  voPrincipal(bool system, const std::string& origin) : system_(system), origin_(origin) {}
  voresult ToString(voCString& result) override;
  voresult GetOrigin(voCString& result) override;
  voresult Equals(voIPrincipal* other, bool* result) override;
  bool IsSystem() const { return system_; }

 private:
  bool system_;
  // Stored as given: the constructor does not reduce an address, so callers pass it through
  // VO_OriginOf first.
  std::string origin_;
};

class voScriptSecurityManager final
    : public voSupportsImpl<voScriptSecurityManager, voIScriptSecurityManager> {
 public:
  static const voCID& CID();
  voScriptSecurityManager();
  voresult GetSystemPrincipal(voIPrincipal** result) override;
  voresult IsSystemPrincipal(voIPrincipal* principal, bool* result) override;
  voresult GetCodebasePrincipal(const char* address, voIPrincipal** result) override;

 private:
  // Kept for the manager's whole life, as IsSystemPrincipal compares against this very object.
  voCOMPtr<voPrincipal> system_;
};

// The origin of an address: "scheme://host[:port]" for addresses with an
// authority, the whole address otherwise.
std::string VO_OriginOf(const std::string& address);

#endif
