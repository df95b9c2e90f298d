/*
 * Answers yes-or-no and keep-or-drop questions about markup names from fixed tables. The lookups
 * turn the tables into hash containers on first use and keep them for the life of the program, so
 * a change to a table is enough to change a rule. Matching is exact and the tables are in lower
 * case, so callers must lower names before asking. Element, attribute and address questions are
 * independent of each other: an attribute that is allowed by name still needs its value judged
 * through AddressUseOf and the scheme lookups.
 */
#include "kexMarkupAllowlist.h"

#include <unordered_map>
#include <unordered_set>

namespace kexMarkupAllowlist {

namespace {

// Text structure, tables, lists, links and images: what a command's report
// needs, and nothing that loads, embeds, submits or runs anything.
const char* const kKeptElements[] = {
    "a",      "abbr",   "acronym",  "address", "article", "aside",   "b",       "bdi",
    "bdo",    "big",    "blockquote", "br",    "caption", "center",  "cite",    "code",
    "col",    "colgroup", "dd",     "del",     "details", "dfn",     "div",     "dl",
    "dt",     "em",     "figcaption", "figure", "font",   "footer",  "h1",      "h2",
    "h3",     "h4",     "h5",       "h6",      "header",  "hr",      "i",       "img",
    "ins",    "kbd",    "li",       "mark",    "nav",     "ol",      "p",       "pre",
    "q",      "rp",     "rt",       "ruby",    "s",       "samp",    "section", "small",
    "span",   "strike", "strong",   "sub",     "summary", "sup",     "table",   "tbody",
    "td",     "tfoot",  "th",       "thead",   "time",    "tr",      "tt",      "u",
    "ul",     "var",    "wbr"};

// Elements whose content is code, a foreign vocabulary with its own ways to
// run script (SVG, MathML), something embedded or loaded, or page-wide
// settings: none of their content is shown either.
const char* const kDroppedElements[] = {
    "applet",   "audio",    "base",     "basefont", "bgsound", "canvas",  "embed",  "frame",
    "frameset", "head",     "iframe",   "image",    "isindex", "keygen",  "link",   "math",
    "meta",     "noembed",  "noframes", "noscript", "object",  "param",   "picture", "plaintext",
    "portal",   "script",   "select",   "source",   "style",   "svg",     "template", "textarea",
    "title",    "track",    "video",    "xmp"};

// A whole document keeps its own frame, its title, and its style sheets
// (the sanitiser checks their text): in a frame of its own a document's
// styles reach nothing else.
const char* const kDocumentElements[] = {"html", "head", "body", "title", "style"};

// Names are compared with lower-cased local names, hence "foreignobject". Unlike the HTML tables
// this one lists what goes, and a name missing here stays. The animation elements are in it
// because they can set another element's attributes after those have been checked.
const char* const kXMLDroppedElements[] = {
    "applet", "base",   "embed",  "foreignobject", "frame",  "frameset", "handler", "iframe",
    "link",   "listener", "meta", "object",        "script", "set",      "animate", "animatemotion",
    "animatetransform", "style"};

// "*" holds for every kept element.
struct AttributeEntry {
  const char* tag;
  const char* attribute;
};
// An attribute missing here is removed from HTML elements. XML documents do not consult this
// table. Being listed does not settle the value: "style", "href", "src" and "cite" are checked
// further by the sanitiser.
const AttributeEntry kAttributes[] = {
    {"*", "class"},       {"*", "id"},           {"*", "title"},       {"*", "lang"},
    {"*", "dir"},         {"*", "style"},        {"a", "href"},        {"img", "src"},
    {"img", "alt"},       {"img", "width"},      {"img", "height"},    {"img", "align"},
    {"img", "border"},    {"img", "hspace"},     {"img", "vspace"},    {"table", "border"},
    {"table", "cellpadding"}, {"table", "cellspacing"}, {"table", "width"}, {"table", "summary"},
    {"table", "align"},   {"td", "colspan"},     {"td", "rowspan"},    {"td", "align"},
    {"td", "valign"},     {"td", "width"},       {"td", "height"},     {"td", "nowrap"},
    {"th", "colspan"},    {"th", "rowspan"},     {"th", "align"},      {"th", "valign"},
    {"th", "width"},      {"th", "height"},      {"th", "nowrap"},     {"th", "scope"},
    {"th", "abbr"},       {"tr", "align"},       {"tr", "valign"},     {"tbody", "align"},
    {"tbody", "valign"},  {"thead", "align"},    {"thead", "valign"},  {"tfoot", "align"},
    {"tfoot", "valign"},  {"col", "span"},       {"col", "width"},     {"col", "align"},
    {"colgroup", "span"}, {"colgroup", "width"}, {"caption", "align"}, {"ol", "start"},
    {"ol", "type"},       {"ol", "reversed"},    {"ul", "type"},       {"li", "value"},
    {"li", "type"},       {"font", "color"},     {"font", "size"},     {"font", "face"},
    {"blockquote", "cite"}, {"q", "cite"},       {"del", "cite"},      {"del", "datetime"},
    {"ins", "cite"},      {"ins", "datetime"},   {"time", "datetime"}, {"hr", "align"},
    {"hr", "size"},       {"hr", "width"},       {"hr", "noshade"},    {"div", "align"},
    {"p", "align"},       {"h1", "align"},       {"h2", "align"},      {"h3", "align"},
    {"h4", "align"},      {"h5", "align"},       {"h6", "align"},      {"pre", "width"},
    {"details", "open"}};

// "data" is absent on purpose of the lookup: image data addresses are decided by media type, not
// by scheme.
const char* const kLinkSchemes[] = {"http", "https", "file"};
// The component's own package holds the images its pages show.
const char* const kImageSchemes[] = {"http", "https", "file", "chrome"};
// Bitmap formats only: an SVG image is a document of its own.
const char* const kDataImageTypes[] = {"image/png", "image/gif", "image/jpeg", "image/jpg",
                                       "image/webp", "image/bmp"};

// The array's length is deduced, so names can be added to a table without keeping a count in step.
template <size_t N>
std::unordered_set<std::u16string> SetOf(const char* const (&names)[N]) {
  std::unordered_set<std::u16string> set;
  for (const char* name : names) set.insert(voString::FromASCII(name));
  return set;
}

// Dropped names are written after kept ones, so a name that ended up in both lists would be
// dropped. The map is built once, on the first call, and only read afterwards.
const std::unordered_map<std::u16string, ElementRule>& FragmentRules() {
  static const auto rules = [] {
    std::unordered_map<std::u16string, ElementRule> map;
    for (const char* name : kKeptElements) map[voString::FromASCII(name)] = ElementRule::Keep;
    for (const char* name : kDroppedElements) map[voString::FromASCII(name)] = ElementRule::Drop;
    return map;
  }();
  return rules;
}

// Joins a pair into one key, such as "td align". The space cannot occur in either name, so two
// different pairs cannot give the same key.
std::u16string AttributeKey(const std::u16string& tag, const std::u16string& attribute) {
  std::u16string key;
  key.reserve(tag.size() + 1 + attribute.size());
  key += tag;
  key += u' ';
  key += attribute;
  return key;
}

}  // namespace

// A name in neither list is unwrapped: "form" goes, but the text and tables inside it stay.
ElementRule FragmentRule(const voString& tag) {
  const auto& rules = FragmentRules();
  auto found = rules.find(tag);
  return found == rules.end() ? ElementRule::Unwrap : found->second;
}

// The document's own elements must be looked up first, because "head", "title" and "style" are
// also in the dropped list and FragmentRule would remove them with their content.
ElementRule DocumentRule(const voString& tag) {
  static const auto frame = SetOf(kDocumentElements);
  if (frame.count(tag)) return ElementRule::Keep;
  return FragmentRule(tag);
}

bool DropsInXML(const voString& localName) {
  static const auto dropped = SetOf(kXMLDroppedElements);
  return dropped.count(localName) != 0;
}

// The pair is tried under "*" first, then under the element's own name. "class" passes on a "p"
// through "*", "colspan" passes on a "td" through its own entry, and "colspan" on a "p" matches
// neither.
bool AttributeAllowed(const voString& tag, const voString& attribute) {
  static const auto allowed = [] {
    std::unordered_set<std::u16string> set;
    for (const auto& entry : kAttributes)
      set.insert(AttributeKey(voString::FromASCII(entry.tag), voString::FromASCII(entry.attribute)));
    return set;
  }();
  return allowed.count(AttributeKey(u"*", attribute)) || allowed.count(AttributeKey(tag, attribute));
}

// Covers more attributes than the HTML table allows, such as "action" and "xlink:href", because in
// XML documents this answer is what decides whether the value is checked as an address. A "src"
// counts as an image on "img" alone; elsewhere it gets the narrower link schemes.
AddressUse AddressUseOf(const voString& tag, const voString& attribute) {
  if (attribute == u"src") return tag == u"img" ? AddressUse::Image : AddressUse::Link;
  if (attribute == u"href" || attribute == u"cite" || attribute == u"action" ||
      attribute == u"formaction" || attribute == u"background" || attribute == u"poster" ||
      attribute == u"data" || attribute == u"codebase" || attribute == u"xlink:href" ||
      attribute == u"longdesc" || attribute == u"lowsrc" || attribute == u"dynsrc")
    return AddressUse::Link;
  return AddressUse::None;
}

// "chrome" passes for images but not for links. A use of None is judged like a link.
bool SchemeAllowed(const voString& scheme, AddressUse use) {
  static const auto links = SetOf(kLinkSchemes);
  static const auto images = SetOf(kImageSchemes);
  if (use == AddressUse::Image) return images.count(scheme) != 0;
  return links.count(scheme) != 0;
}

// Expects the bare type: for "data:image/png;base64,..." the caller passes "image/png" without the
// parameters.
bool DataImageTypeAllowed(const voString& mediaType) {
  static const auto types = SetOf(kDataImageTypes);
  return types.count(mediaType) != 0;
}

}  // namespace kexMarkupAllowlist
