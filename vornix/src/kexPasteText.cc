/*
 * Turns HTML into plain text by parsing it into a document of its own and walking that tree depth
 * first, with one string that the whole recursion appends to.
 */
#include "kexPasteText.h"

#include "host/voCOMPtr.h"
#include "host/voDOMDocumentFactory.h"
#include "host/voIDOMCharacterData.h"
#include "host/voIDOMElement.h"

namespace {

// Expects a lower-case name; the empty name of a node that is no element matches nothing.
bool IsBlock(const voString& tag) {
  static const char16_t* const kBlocks[] = {u"p",  u"div", u"pre", u"li", u"tr", u"h1",
                                            u"h2", u"h3",  u"h4",  u"h5", u"h6", u"blockquote",
                                            u"table", u"ul", u"ol", u"dl", u"dt", u"dd"};
  for (const char16_t* block : kBlocks)
    if (tag == block) return true;
  return false;
}

void Collect(voIDOMNode* node, voString& text) {
  uint16_t type = 0;
  node->GetNodeType(&type);
  if (type == voIDOMNode::TEXT_NODE || type == voIDOMNode::CDATA_SECTION_NODE) {
    voString data;
    node->GetNodeValue(data);
    text += data;
    return;
  }
  voString tag;
  if (voCOMPtr<voIDOMElement> element = VO_Query<voIDOMElement>(node)) {
    element->GetTagName(tag);
    tag = tag.ToLowerCaseASCII();
    // Returning here skips the whole subtree, so a title inside head is left out too.
    if (tag == u"script" || tag == u"style" || tag == u"head" || tag == u"template") return;
    if (tag == u"br") {
      text += u'\n';
      return;
    }
  }
  voCOMPtr<voIDOMNode> child;
  node->GetFirstChild(child.OutParam());
  while (child) {
    Collect(child.get(), text);
    voCOMPtr<voIDOMNode> next;
    child->GetNextSibling(next.OutParam());
    child = next;
  }
  // The break is added only when the text does not already end in one, so nested blocks share it:
  // a div around a p with "a" gives "a" and a single break. Blocks before any text add none.
  if (IsBlock(tag) && !text.empty() && text.back() != u'\n') text += u'\n';
}

}  // namespace

voString kexPlainTextOfHTML(const voString& html) {
  voCOMPtr<voIDOMDocument> doc;
  if (VO_FAILED(VO_ParseDocument(html.ToUTF8(), "text/html", "about:blank", doc.OutParam())) ||
      !doc)
    return voString();
  voString text;
  Collect(doc.get(), text);
  return text;
}
