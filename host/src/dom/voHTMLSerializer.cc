/*
 * Writes a DOM subtree out as HTML text, appending to one string as it walks down. The two public
 * functions check the node, empty the result and then start either at the node itself or at its
 * children. From there SerializeNode picks the form by node type and calls SerializeChildren,
 * which calls it back for each child in order.
 */
#include "host/voHTMLSerializer.h"

#include <vector>

#include "voDOMDocument.h"

namespace {

const char* const kVoidElements[] = {"area",  "base",  "br",       "col",     "embed", "hr",
                                     "img",   "input", "link",     "meta",    "param", "source",
                                     "track", "wbr",   "basefont", "bgsound", "frame", "keygen"};
const char* const kRawTextElements[] = {"style",   "script",   "xmp",      "iframe",
                                        "noembed", "noframes", "plaintext"};

bool IsOneOf(const voDOMNode* e, const char* const* names, size_t count) {
  for (size_t i = 0; i < count; ++i)
    if (e->IsElementNamed(names[i])) return true;
  return false;
}

// Ampersands and no-break spaces are replaced in both modes. Double quotes are replaced only in
// attribute values, which are written between double quotes, and angle brackets only in text.
void Escape(const voString& text, bool attribute, voString& out) {
  for (char16_t c : text) {
    switch (c) {
      case u'&':
        out += u"&amp;";
        break;
      case 0xA0:
        out += u"&nbsp;";
        break;
      case u'"':
        if (attribute)
          out += u"&quot;";
        else
          out += c;
        break;
      case u'<':
        if (!attribute)
          out += u"&lt;";
        else
          out += c;
        break;
      case u'>':
        if (!attribute)
          out += u"&gt;";
        else
          out += c;
        break;
      default:
        out += c;
    }
  }
}

// Declared ahead because it and SerializeNode call each other.
void SerializeChildren(const voDOMNode* node, voString& out);

void SerializeNode(const voDOMNode* node, voString& out) {
  switch (node->Type()) {
    case voIDOMNode::ELEMENT_NODE: {
      out += u'<';
      out += node->LocalName();
      for (const auto& a : node->Attributes()) {
        out += u' ';
        out += a->LocalName();
        out += u"=\"";
        Escape(a->Data(), true, out);
        out += u'"';
      }
      out += u'>';
      // Void elements have no end tag, so any children such a node has in the DOM are left out
      // too.
      if (IsOneOf(node, kVoidElements, std::size(kVoidElements))) return;
      // A leading newline in these elements is dropped by parsers, so one
      // that belongs to the content needs another in front of it.
      if ((node->IsElementNamed("pre") || node->IsElementNamed("textarea") ||
           node->IsElementNamed("listing")) &&
          !node->Children().empty() && node->Children()[0]->Type() == voIDOMNode::TEXT_NODE &&
          !node->Children()[0]->Data().empty() && node->Children()[0]->Data()[0] == u'\n')
        out += u'\n';
      SerializeChildren(node, out);
      out += u"</";
      out += node->LocalName();
      out += u'>';
      return;
    }
    case voIDOMNode::TEXT_NODE:
    case voIDOMNode::CDATA_SECTION_NODE: {
      // Parsers do not decode entities inside these parents, so escaping there would change the
      // content. The parent counts even when the text node itself is the node the caller asked
      // for.
      const voDOMNode* parent = node->Parent();
      if (parent && IsOneOf(parent, kRawTextElements, std::size(kRawTextElements)))
        out += node->Data();
      else
        Escape(node->Data(), false, out);
      return;
    }
    case voIDOMNode::COMMENT_NODE:
      out += u"<!--";
      out += node->Data();
      out += u"-->";
      return;
    case voIDOMNode::DOCUMENT_NODE: {
      // The cast relies on nodes of type DOCUMENT_NODE being voDOMDocument objects. An empty
      // doctype name means no doctype line.
      const auto* doc = static_cast<const voDOMDocument*>(node);
      if (!doc->Doctype().empty()) {
        out += u"<!DOCTYPE ";
        out += doc->Doctype();
        out += u">\n";
      }
      SerializeChildren(node, out);
      return;
    }
    case voIDOMNode::DOCUMENT_FRAGMENT_NODE:
      SerializeChildren(node, out);
      return;
    // Other node types, such as processing instructions, add nothing to the output.
    default:
      return;
  }
}

void SerializeChildren(const voDOMNode* node, voString& out) {
  for (const auto& c : node->Children()) SerializeNode(c.get(), out);
}

}  // namespace

voresult VO_SerializeToHTML(voIDOMNode* node, voString& result) {
  voDOMNode* n = voDOMNode::From(node);
  if (!n) return node ? VO_ERROR_INVALID_ARG : VO_ERROR_NULL_POINTER;
  // Cleared only after the node is accepted, so a failed call leaves the caller's string
  // untouched.
  result.clear();
  SerializeNode(n, result);
  return VO_OK;
}

voresult VO_SerializeChildrenToHTML(voIDOMNode* node, voString& result) {
  voDOMNode* n = voDOMNode::From(node);
  if (!n) return node ? VO_ERROR_INVALID_ARG : VO_ERROR_NULL_POINTER;
  result.clear();
  // Skips the node's own tags, and with them the void element check, so children of a void element
  // do appear here.
  SerializeChildren(n, result);
  return VO_OK;
}
