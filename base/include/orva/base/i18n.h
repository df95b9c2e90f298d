// Message translation through gettext.
#ifndef ORVA_BASE_I18N_H
#define ORVA_BASE_I18N_H

#include <string>

namespace Orva {

// The translation of `msg` in the current text domain, or `msg` itself.
const char* _(const char* msg);
// The string form returns `msg`'s own characters when there is no
// translation, so the result lives only as long as `msg`.
const char* _(const std::string& msg);

// The translation of `msg` in `domain`, or `msg` itself.
const char* _(const char* msg, const char* domain);
const char* _(const std::string& msg, const std::string& domain);

namespace i18n {

void set_translation_domain(const char* domain);
void set_translation_domain(const std::string& domain);

// Where the catalogues of `domain` live: <directory>/<locale>/LC_MESSAGES/<domain>.mo
void set_domain_directory(const char* domain, const char* directory);
void set_domain_directory(const std::string& domain, const std::string& directory);

}  // namespace i18n
}  // namespace Orva

#endif  // ORVA_BASE_I18N_H
