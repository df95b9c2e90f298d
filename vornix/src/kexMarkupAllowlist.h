// What markup from a command may keep once it is in the terminal's page or
// in a frame of it: elements, attributes and address schemes are allowed by
// name, and everything not named here goes.
#ifndef VORNIX_KEXMARKUPALLOWLIST_H
#define VORNIX_KEXMARKUPALLOWLIST_H

#include "host/voString.h"

namespace kexMarkupAllowlist {

enum class ElementRule {
  Keep,    // the element stays, with its allowed attributes
  Unwrap,  // the element goes, its (sanitised) content stays in its place
  Drop     // the element goes with everything inside it
};

// For an element of a fragment inserted into the page (`tag` in lower case).
ElementRule FragmentRule(const voString& tag);
// For an element of a whole HTML document shown in a frame: the document's
// own frame (html, head, body, title) and its style sheets stay as well.
ElementRule DocumentRule(const voString& tag);
// For an element of an XML document, whose vocabulary is open: only the
// elements that load, run or embed something are dropped (`localName` in
// lower case, without a namespace prefix).
bool DropsInXML(const voString& localName);

// Whether `attribute` (lower case) may stay on a kept `tag` element. Event
// handlers are never allowed here; they have a rule of their own.
bool AttributeAllowed(const voString& tag, const voString& attribute);

// How an attribute's value is used when it holds an address.
enum class AddressUse { None, Link, Image };
AddressUse AddressUseOf(const voString& tag, const voString& attribute);
// Whether `scheme` (lower case, no colon) may appear in an address used
// that way. Relative addresses have no scheme and are always allowed.
bool SchemeAllowed(const voString& scheme, AddressUse use);
// Whether a "data:" image of this media type (lower case) may be shown.
bool DataImageTypeAllowed(const voString& mediaType);

}  // namespace kexMarkupAllowlist

#endif
