/*
 * Looks up translations through gettext: the setters choose the default domain and the directory
 * of a domain's catalogues, and the lookups return the message itself when no translation exists.
 */
#include "orva/base/i18n.h"

#include <libintl.h>
#include <locale.h>

namespace Orva {

const char* _(const char* msg) {
  return dcgettext(nullptr, msg, LC_MESSAGES);
}
const char* _(const std::string& msg) {
  // Without a translation the result points into msg, so it lives no longer than that string.
  return _(msg.c_str());
}

const char* _(const char* msg, const char* domain) {
  return dcgettext(domain, msg, LC_MESSAGES);
}
const char* _(const std::string& msg, const std::string& domain) {
  return _(msg.c_str(), domain.c_str());
}

namespace i18n {

void set_translation_domain(const char* domain) {
  textdomain(domain);
}
void set_translation_domain(const std::string& domain) {
  textdomain(domain.c_str());
}

void set_domain_directory(const char* domain, const char* directory) {
  bindtextdomain(domain, directory);
}
void set_domain_directory(const std::string& domain, const std::string& directory) {
  bindtextdomain(domain.c_str(), directory.c_str());
}

}  // namespace i18n
}  // namespace Orva
