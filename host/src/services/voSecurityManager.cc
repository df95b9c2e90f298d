/*
 * Gives script code an identity to compare: one system principal per manager, or a principal made
 * from an address. VO_OriginOf reduces the address to its origin, and Equals compares principals
 * through their text.
 */
#include "voSecurityManager.h"

#include <cctype>

std::string VO_OriginOf(const std::string& address) {
  size_t colon = address.find(':');
  if (colon == std::string::npos) return address;
  std::string scheme = address.substr(0, colon);
  for (auto& c : scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Without "://" only the scheme is lowercased: "About:Blank" becomes "about:Blank".
  if (address.compare(colon, 3, "://") != 0) return scheme + address.substr(colon);
  size_t hostStart = colon + 3;
  size_t end = address.find_first_of("/?#", hostStart);
  std::string host = address.substr(hostStart, end == std::string::npos ? end : end - hostStart);
  for (auto& c : host) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return scheme + "://" + host;
}

voresult voPrincipal::ToString(voCString& result) {
  result = system_ ? "[System Principal]" : origin_;
  return VO_OK;
}

voresult voPrincipal::GetOrigin(voCString& result) {
  result = system_ ? "" : origin_;
  return VO_OK;
}

voresult voPrincipal::Equals(voIPrincipal* other, bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = false;
  if (!other) return VO_OK;
  if (VO_SameObject(this, other)) {
    *result = true;
    return VO_OK;
  }
  voCString a, b;
  ToString(a);
  other->ToString(b);
  *result = a == b;
  return VO_OK;
}

const voCID& voScriptSecurityManager::CID() {
  static const voCID kCID = VO_ParseID("{5e0c7b01-3b1d-4c2e-9f4a-6d8b2c0e2001}");
  return kCID;
}

// Each manager makes its own system principal, so one manager does not recognise another's.
voScriptSecurityManager::voScriptSecurityManager() : system_(new voPrincipal(true, "")) {}

voresult voScriptSecurityManager::GetSystemPrincipal(voIPrincipal** result) {
  return VO_HandOut<voIPrincipal>(system_.get(), result);
}

voresult voScriptSecurityManager::IsSystemPrincipal(voIPrincipal* principal, bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  // Only the one instance counts: a principal that merely prints the same
  // text is not trusted.
  *result = principal && VO_SameObject(principal, static_cast<voIPrincipal*>(system_.get()));
  return VO_OK;
}

// Makes a new object on each call, with one reference for the caller; compare the results with
// Equals, not by pointer.
voresult voScriptSecurityManager::GetCodebasePrincipal(const char* address, voIPrincipal** result) {
  if (!address || !result) return VO_ERROR_NULL_POINTER;
  *result = new voPrincipal(false, VO_OriginOf(address));
  (*result)->AddRef();
  return VO_OK;
}
