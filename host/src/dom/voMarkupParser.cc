/*
 * Turns HTML and XML text into nodes of the host's DOM by way of two C libraries, gumbo for HTML
 * and libxml2 for XML. Each entry point parses into the library's own tree, copies that tree into
 * the target document or fragment, then frees it. The copying loops keep a work list of sibling
 * lists with their DOM parents, so they read the library's memory until they end and the tree must
 * not be freed earlier. Both XML entry points run InitXML first.
 */
#include "voMarkupParser.h"

#include <gumbo.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <cstring>
#include <mutex>
#include <utility>
#include <vector>

namespace {

voString FromUTF8(const char* text, size_t length) {
  return voString::FromUTF8(std::string(text, length));
}

voString GumboElementName(const GumboElement& el) {
  // Gumbo has a fixed table of known names. For others the name is cut out of the source text of
  // the tag, so an opening tag written My-Widget with attributes gives my-widget.
  if (el.tag != GUMBO_TAG_UNKNOWN) return voString::FromASCII(gumbo_normalized_tagname(el.tag));
  GumboStringPiece piece = el.original_tag;
  gumbo_tag_from_original_text(&piece);
  return FromUTF8(piece.data, piece.length).ToLowerCaseASCII();
}

// Converts the children of `source` into children of `target`. Iterative, so
// that deeply nested markup cannot exhaust the stack.
void ConvertGumboChildren(const GumboVector& children, voDOMDocument* doc, voDOMNode* target) {
  std::vector<std::pair<const GumboVector*, voDOMNode*>> work;
  work.emplace_back(&children, target);
  while (!work.empty()) {
    // Copied out of the vector before the pop, since the item is gone after it and later additions
    // may move the storage.
    auto [list, parent] = work.back();
    work.pop_back();
    for (unsigned i = 0; i < list->length; ++i) {
      auto* g = static_cast<const GumboNode*>(list->data[i]);
      switch (g->type) {
        case GUMBO_NODE_ELEMENT:
        // A template is treated like other elements: its contents become its direct children.
        case GUMBO_NODE_TEMPLATE: {
          const GumboElement& el = g->v.element;
          auto node = doc->NewNode(voIDOMNode::ELEMENT_NODE, GumboElementName(el), voString());
          for (unsigned a = 0; a < el.attributes.length; ++a) {
            auto* attr = static_cast<const GumboAttribute*>(el.attributes.data[a]);
            // Names the DOM cannot hold (stray quotes and the like in messy
            // markup) are dropped, as a browser's DOM would refuse them too.
            node->SetAttributeImpl(voString::FromUTF8(attr->name), voString::FromUTF8(attr->value));
          }
          // Appended before its children are queued: the work list keeps only a plain pointer, so
          // the parent must hold the node by then.
          parent->AppendParsedChild(node.get());
          work.emplace_back(&el.children, node.get());
          break;
        }
        // Whitespace and CDATA become ordinary text nodes, so the HTML path creates no CDATA
        // sections.
        case GUMBO_NODE_TEXT:
        case GUMBO_NODE_WHITESPACE:
        case GUMBO_NODE_CDATA:
          parent->AppendParsedChild(
              doc->NewNode(voIDOMNode::TEXT_NODE, voString(), voString::FromUTF8(g->v.text.text))
                  .get());
          break;
        case GUMBO_NODE_COMMENT:
          parent->AppendParsedChild(
              doc->NewNode(voIDOMNode::COMMENT_NODE, voString(), voString::FromUTF8(g->v.text.text))
                  .get());
          break;
        default:
          break;
      }
    }
  }
}

// Work items are processed last-in first-out, but each list is appended in
// order before its own children are visited, so the order of siblings holds.

GumboOptions QuietOptions() {
  GumboOptions options = kGumboDefaultOptions;
  // With a limit of 0 gumbo records no parse errors; nothing here reads them.
  options.max_errors = 0;
  return options;
}

void IgnoreStructuredError(void*, xmlErrorPtr) {}
void IgnoreGenericError(void*, const char*, ...) {}

// Must come before the other libxml2 calls. The once flag lets several threads arrive here
// together while the setup runs a single time.
void InitXML() {
  static std::once_flag once;
  std::call_once(once, [] {
    xmlInitParser();
    // Parse errors are reported through results, not printed.
    xmlSetStructuredErrorFunc(nullptr, IgnoreStructuredError);
    xmlSetGenericErrorFunc(nullptr, IgnoreGenericError);
  });
}

// Joins the parts as they stood in the markup: prefix xmlns with name svg gives xmlns:svg, and a
// null prefix gives the bare name.
voString XmlName(const xmlChar* prefix, const xmlChar* name) {
  std::string s;
  if (prefix) {
    s = reinterpret_cast<const char*>(prefix);
    s += ':';
  }
  s += reinterpret_cast<const char*>(name);
  return voString::FromUTF8(s);
}

// `first` may be null, as for an empty fragment; the inner loop then does nothing. Siblings are
// followed through `next`, so one work item covers a whole list.
void ConvertXmlNodes(xmlNodePtr first, voDOMDocument* doc, voDOMNode* target) {
  std::vector<std::pair<xmlNodePtr, voDOMNode*>> work;
  work.emplace_back(first, target);
  while (!work.empty()) {
    auto [n, parent] = work.back();
    work.pop_back();
    for (; n; n = n->next) {
      switch (n->type) {
        case XML_ELEMENT_NODE: {
          auto node = doc->NewNode(voIDOMNode::ELEMENT_NODE,
                                   XmlName(n->ns ? n->ns->prefix : nullptr, n->name), voString());
          // libxml2 keeps namespace declarations apart from the attributes, so without this loop
          // they would be missing from the DOM element.
          for (xmlNsPtr ns = n->nsDef; ns; ns = ns->next) {
            voString name = ns->prefix ? XmlName(BAD_CAST "xmlns", ns->prefix) : voString(u"xmlns");
            node->SetAttributeImpl(name,
                                   voString::FromUTF8(reinterpret_cast<const char*>(ns->href)));
          }
          for (xmlAttrPtr a = n->properties; a; a = a->next) {
            // Returns an allocated string that has to be given back with xmlFree, or null for an
            // empty value, which is stored as an empty string.
            xmlChar* value = xmlNodeListGetString(n->doc, a->children, 1);
            node->SetAttributeImpl(XmlName(a->ns ? a->ns->prefix : nullptr, a->name),
                                   voString::FromUTF8(value ? reinterpret_cast<char*>(value) : ""));
            if (value) xmlFree(value);
          }
          parent->AppendParsedChild(node.get());
          if (n->children) work.emplace_back(n->children, node.get());
          break;
        }
        case XML_TEXT_NODE:
        case XML_CDATA_SECTION_NODE:
          parent->AppendParsedChild(
              doc->NewNode(
                     n->type == XML_TEXT_NODE ? voIDOMNode::TEXT_NODE
                                              : voIDOMNode::CDATA_SECTION_NODE,
                     voString(),
                     voString::FromUTF8(n->content ? reinterpret_cast<char*>(n->content) : ""))
                  .get());
          break;
        case XML_COMMENT_NODE:
          parent->AppendParsedChild(
              doc->NewNode(
                     voIDOMNode::COMMENT_NODE, voString(),
                     voString::FromUTF8(n->content ? reinterpret_cast<char*>(n->content) : ""))
                  .get());
          break;
        // Remaining node types, the DTD and processing instructions among them, get no DOM node.
        default:
          break;
      }
    }
  }
}

}  // namespace

voresult VO_ParseHTMLInto(const std::string& markup, voDOMDocument* doc) {
  GumboOptions options = QuietOptions();
  GumboOutput* out = gumbo_parse_with_options(&options, markup.data(), markup.size());
  if (!out) return VO_ERROR_OUT_OF_MEMORY;
  const GumboDocument& d = out->document->v.document;
  // Only the doctype's name is kept, not its public or system identifier.
  if (d.has_doctype) doc->SetDoctype(voString::FromUTF8(d.name));
  ConvertGumboChildren(d.children, doc, doc);
  gumbo_destroy_output(&options, out);
  return VO_OK;
}

voresult VO_ParseHTMLFragment(const std::string& markup, const voString& contextTag,
                              voDOMDocument* doc, voDOMNode* fragment) {
  GumboOptions options = QuietOptions();
  std::string context = contextTag.ToLowerCaseASCII().ToUTF8();
  // The context decides which tags survive: td cells are kept inside a tr, but their tags would be
  // ignored inside a div.
  GumboTag tag = gumbo_tagn_enum(context.c_str(), static_cast<unsigned>(context.size()));
  // Unknown elements parse their content the way a div does.
  options.fragment_context = tag == GUMBO_TAG_UNKNOWN ? GUMBO_TAG_DIV : tag;
  options.fragment_namespace = GUMBO_NAMESPACE_HTML;
  GumboOutput* out = gumbo_parse_with_options(&options, markup.data(), markup.size());
  if (!out) return VO_ERROR_OUT_OF_MEMORY;
  // In fragment mode gumbo puts the parsed nodes under a root element of its own, so only that
  // root's children are copied.
  if (out->root && out->root->type == GUMBO_NODE_ELEMENT)
    ConvertGumboChildren(out->root->v.element.children, doc, fragment);
  gumbo_destroy_output(&options, out);
  return VO_OK;
}

voresult VO_ParseXMLInto(const std::string& markup, voDOMDocument* doc) {
  InitXML();
  // The document's URL serves as the base address, and XML_PARSE_NONET forbids network access.
  // Recovery is not asked for, so malformed input yields null and the document gets no nodes.
  xmlDocPtr x = xmlReadMemory(markup.data(), static_cast<int>(markup.size()), doc->URL().c_str(),
                              nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!x) return VO_ERROR_DOM_SYNTAX_ERR;
  ConvertXmlNodes(x->children, doc, doc);
  xmlFreeDoc(x);
  return VO_OK;
}

voresult VO_ParseXMLFragment(const std::string& markup, voDOMDocument* doc, voDOMNode* fragment) {
  InitXML();
  xmlNodePtr list = nullptr;
  // Unlike a whole document, a balanced chunk may have several top-level nodes or bare text. The
  // input is passed as a C string, so it ends at the first zero byte.
  int rc = xmlParseBalancedChunkMemory(nullptr, nullptr, nullptr, 0,
                                       reinterpret_cast<const xmlChar*>(markup.c_str()), &list);
  if (rc != 0) {
    // A failed parse may still have left some nodes in the list, and they belong to this function.
    if (list) xmlFreeNodeList(list);
    return VO_ERROR_DOM_SYNTAX_ERR;
  }
  ConvertXmlNodes(list, doc, fragment);
  if (list) xmlFreeNodeList(list);
  return VO_OK;
}
