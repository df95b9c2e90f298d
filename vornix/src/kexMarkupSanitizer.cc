/*
 * Cleans a DOM subtree in place so that it holds just the markup the allowlist permits.
 * SanitizeChildren starts a Sanitizer, which walks the nodes in document order: each visit picks
 * the following node first, then keeps, unwraps or removes the current one, and kept elements have
 * their attributes checked by value as well as by name. Event handlers stay only in fragments, and
 * only as one fixed call form that HandlerReader parses piece by piece. The Mode selects the
 * element rules, and the entry number replaces "#" in ids and handlers.
 */
#include "kexMarkupSanitizer.h"

#include <vector>

#include "host/voCOMPtr.h"
#include "host/voIDOMCharacterData.h"
#include "host/voIDOMElement.h"
#include "host/voIDOMNodeList.h"
#include "kexSessionDocument.h"

using kexMarkupAllowlist::AddressUse;
using kexMarkupAllowlist::ElementRule;

namespace kexMarkupSanitizer {

namespace {

bool IsJSSpace(PRUnichar c) {
  return c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f' || c == u'\v';
}

// A small reader over a handler's text.
class HandlerReader {
 public:
  // Holds a reference, so the text must outlive the reader.
  explicit HandlerReader(const voString& text) : text_(text) {}
  void SkipSpace() {
    while (pos_ < text_.size() && IsJSSpace(text_[pos_])) ++pos_;
  }
  // On a mismatch the position stays where it was. Near the end of the text the comparison covers
  // just what is left, which then differs from the longer word.
  bool Word(const char16_t* word) {
    size_t n = std::char_traits<char16_t>::length(word);
    if (text_.compare(pos_, n, word) != 0) return false;
    pos_ += n;
    return true;
  }
  bool Char(PRUnichar c) {
    if (pos_ >= text_.size() || text_[pos_] != c) return false;
    ++pos_;
    return true;
  }
  // A quoted literal with nothing that could end it early or change its
  // meaning (no line break, and no escape but \uXXXX, which stands for
  // one character and can end nothing), or an integer.
  bool Literal(voString* value) {
    // The value is written only on success. After a failure the position may have moved, so the
    // caller has to give up on the whole text.
    if (pos_ >= text_.size()) return false;
    PRUnichar quote = text_[pos_];
    if (quote == u'\'' || quote == u'"') {
      voString read;
      ++pos_;
      while (pos_ < text_.size() && text_[pos_] != quote) {
        PRUnichar c = text_[pos_];
        if (c < 0x20 || c == 0x2028 || c == 0x2029) return false;
        if (c == u'\\') {
          // The escape reader advances the position itself and replaces c with the decoded
          // character, so a name spelled with escapes is compared in its decoded form.
          if (!UnicodeEscape(&c)) return false;
        } else {
          ++pos_;
        }
        read += c;
      }
      // The text ran out before the closing quote.
      if (pos_ >= text_.size()) return false;
      if (value) *value = read;
      ++pos_;
      return true;
    }
    size_t start = pos_;
    if (text_[pos_] == u'-') ++pos_;
    size_t digits = pos_;
    while (pos_ < text_.size() && text_[pos_] >= u'0' && text_[pos_] <= u'9') ++pos_;
    // A lone minus sign, or anything else without a digit, is not an integer.
    if (pos_ == digits) return false;
    if (value) *value = text_.substr(start, pos_ - start);
    return true;
  }
  bool AtEnd() const { return pos_ == text_.size(); }

 private:
  // "\u" and exactly four hexadecimal digits, at the reader's position.
  bool UnicodeEscape(PRUnichar* c) {
    // The position is still on the backslash. The length is checked first, so the indexes up to
    // pos_ + 5 exist.
    if (pos_ + 6 > text_.size() || text_[pos_ + 1] != u'u') return false;
    unsigned code = 0;
    for (size_t i = pos_ + 2; i < pos_ + 6; ++i) {
      PRUnichar d = text_[i];
      unsigned digit = d >= u'0' && d <= u'9'   ? d - u'0'
                       : d >= u'a' && d <= u'f' ? d - u'a' + 10
                       : d >= u'A' && d <= u'F' ? d - u'A' + 10
                                                : 16;
      if (digit == 16) return false;
      code = code * 16 + digit;
    }
    pos_ += 6;
    *c = static_cast<PRUnichar>(code);
    return true;
  }


  const voString& text_;
  size_t pos_ = 0;
};

voString Lower(const voString& text) {
  return text.ToLowerCaseASCII();
}

bool StartsWith(const voString& text, const char16_t* prefix) {
  size_t n = std::char_traits<char16_t>::length(prefix);
  return text.compare(0, n, prefix) == 0;
}

// The element's name without a namespace prefix, in lower case.
voString LocalName(const voString& tag) {
  // "svg:script" becomes "script", so a prefix does not keep an element out of the rules.
  size_t colon = tag.find(u':');
  return Lower(colon == voString::npos ? tag : voString(tag.substr(colon + 1)));
}

// The text of a node's text children (a style sheet's text).
voString TextContent(voIDOMNode* node) {
  voString text;
  voCOMPtr<voIDOMNode> child;
  node->GetFirstChild(child.OutParam());
  while (child) {
    voCOMPtr<voIDOMCharacterData> data = VO_Query<voIDOMCharacterData>(child);
    voString part;
    if (data) data->GetData(part);
    text += part;
    voCOMPtr<voIDOMNode> next;
    child->GetNextSibling(next.OutParam());
    child = next;
  }
  return text;
}

struct Attribute {
  voString name;   // as the element has it
  voString lower;  // lower case, for the rules
  voString value;
};

// Copies the attributes out before anything is changed. Removing them while stepping through the
// map by index could shift the later ones and skip some.
std::vector<Attribute> AttributesOf(voIDOMElement* element) {
  std::vector<Attribute> list;
  voCOMPtr<voIDOMNamedNodeMap> map;
  if (VO_FAILED(element->GetAttributes(map.OutParam())) || !map) return list;
  uint32_t length = 0;
  map->GetLength(&length);
  list.reserve(length);
  for (uint32_t i = 0; i < length; ++i) {
    voCOMPtr<voIDOMNode> item;
    map->Item(i, item.OutParam());
    voCOMPtr<voIDOMAttr> attr = VO_Query<voIDOMAttr>(item);
    if (!attr) continue;
    Attribute a;
    attr->GetName(a.name);
    attr->GetValue(a.value);
    a.lower = Lower(a.name);
    list.push_back(std::move(a));
  }
  return list;
}

// The session event that `attribute` (lower case) handles, or null.
const char* SessionEventOf(const voString& attribute) {
  if (!StartsWith(attribute, u"on")) return nullptr;
  // The list ends with a null pointer. The part after "on" must equal an event name completely,
  // not just begin with it.
  for (const char* const* event = kexSessionDocument::kEventNames; *event; ++event)
    if (attribute.compare(2, voString::npos, voString::FromASCII(*event)) == 0) return *event;
  return nullptr;
}

class Sanitizer {
 public:
  Sanitizer(Mode mode, int entryNumber, kexSanitizeReport* report)
      : mode_(mode), entryNumber_(entryNumber), report_(report) {}

  // The root itself is not checked or changed. A failure ends the walk at once and leaves the
  // nodes after it unvisited.
  voresult Run(voIDOMNode* root) {
    voCOMPtr<voIDOMNode> node;
    root->GetFirstChild(node.OutParam());
    while (node) {
      voCOMPtr<voIDOMNode> next;
      voresult rv = Visit(root, node.get(), next);
      if (VO_FAILED(rv)) return rv;
      node = next;
    }
    return VO_OK;
  }

 private:
  // Handles `node` and sets `next` to the node to visit after it, in
  // document order, without recursion: markup may nest deeper than the
  // stack would allow.
  voresult Visit(voIDOMNode* root, voIDOMNode* node, voCOMPtr<voIDOMNode>& next) {
    // If the type cannot be read it stays 0, which falls to the default case and removes the node.
    uint16_t type = 0;
    node->GetNodeType(&type);
    switch (type) {
      case voIDOMNode::ELEMENT_NODE:
        return VisitElement(root, node, next);
      case voIDOMNode::TEXT_NODE:
      case voIDOMNode::CDATA_SECTION_NODE:
        next = NextAfter(root, node);
        return VO_OK;
      case voIDOMNode::DOCUMENT_TYPE_NODE:
        // The next node is found before the removal, since a removed node no longer has the parent
        // and siblings that lead to it. A document type is kept in whole documents and removed
        // from fragments.
        next = NextAfter(root, node);
        if (mode_ != Mode::Fragment) return VO_OK;
        return Remove(node);
      default:
        // Comments, processing instructions and anything else: nothing of
        // them is shown, and some of them load or run things.
        next = NextAfter(root, node);
        return Remove(node);
    }
  }

  voresult VisitElement(voIDOMNode* root, voIDOMNode* node, voCOMPtr<voIDOMNode>& next) {
    voCOMPtr<voIDOMElement> element = VO_Query<voIDOMElement>(node);
    if (!element) return VO_ERROR_FAILURE;
    voString tagName;
    element->GetTagName(tagName);
    voString tag = LocalName(tagName);
    ElementRule rule = RuleFor(tag);
    // Only HTML documents reach this with a kept "style"; the other two modes drop that element by
    // name. One forbidden word removes the whole sheet.
    if (rule == ElementRule::Keep && tag == u"style" && !IsSafeStyle(TextContent(node)))
      rule = ElementRule::Drop;
    if (rule == ElementRule::Drop) {
      next = NextAfter(root, node);
      if (report_) report_->RemovedElement(tag);
      return Remove(node);
    }
    if (rule == ElementRule::Unwrap) {
      // The content takes the element's place and is visited from there.
      voCOMPtr<voIDOMNode> parent, child;
      node->GetParentNode(parent.OutParam());
      node->GetFirstChild(child.OutParam());
      // Chosen while the element is still in the tree. For an unknown element holding a "b" and
      // some text, the walk goes on at the "b" in its new place; an empty element continues with
      // what follows it.
      next = child ? child : NextAfter(root, node);
      if (!parent) return VO_ERROR_FAILURE;
      // Inserting a child before the element also takes it out of the element, so the first child
      // is a new one each time until none is left, and the order is preserved.
      while (child) {
        voresult rv = parent->InsertBefore(child.get(), node, nullptr);
        if (VO_FAILED(rv)) return rv;
        node->GetFirstChild(child.OutParam());
      }
      return Remove(node);
    }
    voresult rv = CleanAttributes(element.get(), tag);
    if (VO_FAILED(rv)) return rv;
    // Children are visited before what follows the element, so the walk goes down first.
    node->GetFirstChild(next.OutParam());
    if (!next) next = NextAfter(root, node);
    return VO_OK;
  }

  ElementRule RuleFor(const voString& tag) const {
    switch (mode_) {
      case Mode::Fragment:
        return kexMarkupAllowlist::FragmentRule(tag);
      case Mode::HTMLDocument:
        return kexMarkupAllowlist::DocumentRule(tag);
      case Mode::XMLDocument:
        return kexMarkupAllowlist::DropsInXML(tag) ? ElementRule::Drop : ElementRule::Keep;
    }
    // Reached only by a value outside the enumeration, which is treated as the strictest rule.
    return ElementRule::Drop;
  }

  voresult CleanAttributes(voIDOMElement* element, const voString& tag) {
    for (Attribute& a : AttributesOf(element)) {
      // In XML a prefixed name such as "x:onclick" is judged by its local part. HTML names are
      // taken whole.
      voString local = mode_ == Mode::XMLDocument ? LocalName(a.lower) : a.lower;
      voString value = a.value;
      bool keep = false;
      if (StartsWith(local, u"on")) {
        const char* event = SessionEventOf(local);
        if (mode_ == Mode::Fragment && event) {
          // The number goes in before the check, so the text that is judged is the text that is
          // stored. With entry 12, a bare # argument becomes 12 and reads as an integer.
          SubstituteCommandNumber(value, entryNumber_);
          keep = IsSessionHandler(voString::FromASCII(event), value);
        }
      } else {
        // The full name is tried first, which finds "xlink:href". In XML the local name follows,
        // so "href" under another prefix is checked as an address too.
        AddressUse use = kexMarkupAllowlist::AddressUseOf(tag, a.lower);
        if (use == AddressUse::None && mode_ == Mode::XMLDocument)
          use = kexMarkupAllowlist::AddressUseOf(tag, local);
        // An XML vocabulary's attributes are its own; only addresses and
        // styles say anything to the host there.
        bool allowed = mode_ == Mode::XMLDocument ||
                       kexMarkupAllowlist::AttributeAllowed(tag, a.lower);
        keep = allowed && (use == AddressUse::None || IsSafeAddress(value, use));
        if (keep && local == u"style") keep = IsSafeStyle(value);
        // With entry 12, "out#" becomes "out12". In an address "#" is left alone, since it begins
        // the fragment part there.
        if (keep && a.lower == u"id") SubstituteCommandNumber(value, entryNumber_);
      }
      voresult rv;
      if (!keep) {
        // The report gets the value as the element had it, before any number was put in.
        if (report_) report_->RemovedAttribute(a.name, a.value);
        if (VO_FAILED(rv = element->RemoveAttribute(a.name))) return rv;
      } else if (value != a.value && VO_FAILED(rv = element->SetAttribute(a.name, value))) {
        return rv;
      }
    }
    return VO_OK;
  }

  static voresult Remove(voIDOMNode* node) {
    voCOMPtr<voIDOMNode> parent;
    node->GetParentNode(parent.OutParam());
    if (!parent) return VO_ERROR_FAILURE;
    return parent->RemoveChild(node, nullptr);
  }

  // The node after `node` and its subtree, within `root`.
  static voCOMPtr<voIDOMNode> NextAfter(voIDOMNode* root, voIDOMNode* node) {
    // Climbs until an ancestor has a following sibling. Reaching the root gives null, which ends
    // the walk, so it does not leave the subtree.
    voCOMPtr<voIDOMNode> current(node);
    while (current && current.get() != root) {
      voCOMPtr<voIDOMNode> sibling;
      current->GetNextSibling(sibling.OutParam());
      if (sibling) return sibling;
      voCOMPtr<voIDOMNode> parent;
      current->GetParentNode(parent.OutParam());
      current = parent;
    }
    return nullptr;
  }

  // A negative entry number leaves "#" as it is. The report may be null and is not deleted here.
  Mode mode_;
  int entryNumber_;
  kexSanitizeReport* report_;
};

}  // namespace

voresult SanitizeChildren(voIDOMNode* root, Mode mode, int entryNumber, kexSanitizeReport* report) {
  if (!root) return VO_ERROR_NULL_POINTER;
  return Sanitizer(mode, entryNumber, report).Run(root);
}

// Accepts one statement: return HandleEvent(event, and four literals), with optional spaces and a
// final semicolon. For "click", "return HandleEvent(event, 'click', 'a', 3, '');" passes. A
// variable, a nested call or a second statement fails, because each argument must be a plain
// literal.
bool IsSessionHandler(const voString& eventName, const voString& value) {
  HandlerReader r(value);
  r.SkipSpace();
  if (!r.Word(u"return")) return false;
  r.SkipSpace();
  if (!r.Word(u"HandleEvent")) return false;
  r.SkipSpace();
  if (!r.Char(u'(')) return false;
  r.SkipSpace();
  if (!r.Word(u"event")) return false;
  for (int argument = 0; argument < 4; ++argument) {
    r.SkipSpace();
    if (!r.Char(u',')) return false;
    r.SkipSpace();
    voString literal;
    if (!r.Literal(&literal)) return false;
    // The first literal must name the event of the attribute that holds the handler.
    if (argument == 0 && literal != eventName) return false;
  }
  r.SkipSpace();
  if (!r.Char(u')')) return false;
  r.SkipSpace();
  // The result is ignored because the semicolon is optional. Whatever follows it makes AtEnd fail.
  r.Char(u';');
  r.SkipSpace();
  return r.AtEnd();
}

bool IsSafeAddress(const voString& value, AddressUse use) {
  // Browsers ignore spaces and control characters around an address and
  // tabs and line breaks inside it ("java\tscript:"); none of them may hide
  // a scheme here either.
  voString address;
  address.reserve(value.size());
  for (PRUnichar c : value)
    if (c > 0x20 && c != 0x7F) address += c;
  address = Lower(address);
  // A colon counts as a scheme's end only when no slash, question mark or "#" comes before it:
  // "a/b:c" is relative, while "java\tscript:x" has become "javascript:x" and is refused as a
  // scheme that is not listed.
  size_t end = address.find_first_of(u":/?#");
  if (end == voString::npos || address[end] != u':') return true;  // relative
  voString scheme(address.substr(0, end));
  if (scheme == u"data") {
    if (use != AddressUse::Image) return false;
    // In "data:image/png;base64,..." the colon is at 4 and the semicolon at 14, so the nine
    // characters from 5 give "image/png". Without a semicolon or comma there is no type to judge.
    size_t typeEnd = address.find_first_of(u";,", end + 1);
    if (typeEnd == voString::npos) return false;
    return kexMarkupAllowlist::DataImageTypeAllowed(
        voString(address.substr(end + 1, typeEnd - end - 1)));
  }
  return kexMarkupAllowlist::SchemeAllowed(scheme, use);
}

// Searches for the words anywhere, so a harmless value that contains one, such as
// "scroll-behavior", is refused too. Backslashes and comment openings are refused because CSS
// escapes could spell a forbidden word and comments could split one.
bool IsSafeStyle(const voString& value) {
  voString style = Lower(value);
  static const char16_t* const kForbidden[] = {u"url(",   u"expression", u"javascript:",
                                               u"vbscript:", u"@import", u"behavior",
                                               u"binding", u"\\",       u"/*"};
  for (const char16_t* word : kForbidden)
    if (style.find(word) != voString::npos) return false;
  return true;
}

// Replaces each "#" with the decimal number: "a#b#" with 12 gives "a12b12". Zero is a valid
// number; a negative one leaves the text unchanged.
void SubstituteCommandNumber(voString& text, int number) {
  if (number < 0 || text.find(u'#') == voString::npos) return;
  voString digits;
  digits.AppendInt(number);
  voString result;
  for (PRUnichar c : text) {
    if (c == u'#')
      result += digits;
    else
      result += c;
  }
  text = result;
}

}  // namespace kexMarkupSanitizer
