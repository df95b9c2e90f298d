/*
 * Makes the nodes of one DOM document, finds them again by walking the tree, and hands them out as
 * interface pointers that carry a reference for the caller. Nodes come from NewNode, which gives
 * each the anchor that leads back to the document; the destructor clears that anchor. The
 * principal is worked out on first request, cookies go to the cookie jar, and the window is
 * reached through a weak reference. The functions at the end create an empty or parsed document
 * and return it through QueryInterface.
 */
#include "voDOMDocument.h"

#include <algorithm>

#include "script/voScriptHeap.h"

#include "host/voDOMDocumentFactory.h"
#include "host/voHost.h"
#include "voDOMLists.h"
#include "voDOMRange.h"
#include "voMarkupParser.h"

voDOMDocument::voDOMDocument(bool html, const std::string& url, const std::string& contentType)
    : voDOMNode(DOCUMENT_NODE, std::make_shared<voDocumentAnchor>(), voString(), voString()),
      html_(html),
      url_(url),
      contentType_(contentType) {
  // The base constructor has already received the anchor; only now is there a document for it to
  // point to.
  anchor_->document = this;
}

voDOMDocument::~voDOMDocument() {
  // The heap's script objects let go of their nodes while the document is
  // still whole.
  scriptHeap_.reset();
  // The anchor is shared with the nodes and can outlive the document, so its raw pointer must be
  // cleared here. The heap goes first: left to member destruction, it would go after this line and
  // after mutationSinks_.
  anchor_->document = nullptr;
}

void voDOMDocument::SetScriptHeap(std::unique_ptr<voScriptHeap> heap) {
  // Frees any earlier heap. This stays out of the header, where voScriptHeap is only declared and
  // could not be deleted.
  scriptHeap_ = std::move(heap);
}

void voDOMDocument::AddMutationSink(voDOMMutationSink* sink) {
  // Null is ignored, and a sink added twice is stored once, so a single RemoveMutationSink is
  // enough to take it out.
  if (sink && std::find(mutationSinks_.begin(), mutationSinks_.end(), sink) == mutationSinks_.end())
    mutationSinks_.push_back(sink);
}

void voDOMDocument::RemoveMutationSink(voDOMMutationSink* sink) {
  mutationSinks_.erase(std::remove(mutationSinks_.begin(), mutationSinks_.end(), sink),
                       mutationSinks_.end());
}

voDOMDocument* voDOMDocument::FromDocument(voISupports* p) {
  voDOMNode* n = voDOMNode::From(p);
  // The cast below relies on DOCUMENT_NODE being the type of voDOMDocument objects alone; do not
  // pass that type to NewNode.
  if (!n || n->Type() != DOCUMENT_NODE) return nullptr;
  return static_cast<voDOMDocument*>(n);
}

voCOMPtr<voDOMNode> voDOMDocument::NewNode(uint16_t type, const voString& name,
                                           const voString& data) {
  // The name is used as given. Checking it and lowering its case is left to callers such as
  // CreateElement.
  return voCOMPtr<voDOMNode>(new voDOMNode(type, anchor_, name, data));
}

voCOMPtr<voDOMNode> voDOMDocument::NewElement(const char* name) {
  return NewNode(ELEMENT_NODE, voString::FromASCII(name), voString());
}

// Returns the first element child, passing over other children such as comments. The pointer
// carries no reference; null means there is no root yet.
voDOMNode* voDOMDocument::DocumentElement() const {
  for (const auto& c : Children())
    if (c->Type() == ELEMENT_NODE) return c.get();
  return nullptr;
}

voDOMNode* voDOMDocument::Body() const {
  voDOMNode* root = DocumentElement();
  if (!root) return nullptr;
  // Only direct children of the root are looked at, and a frameset counts as the body.
  for (const auto& c : root->Children())
    if (c->IsElementNamed("body") || c->IsElementNamed("frameset")) return c.get();
  return nullptr;
}

void voDOMDocument::SetScriptGlobal(voIScriptGlobalObject* global) {
  scriptGlobal_ = global ? VO_GetWeakReference(global) : nullptr;
}

namespace {

// Shared end of the methods that return a node. A null node is not an error: the caller gets VO_OK
// and a null result. Otherwise QueryInterface adds the caller's reference, which keeps a new node
// alive after the local pointer lets go.
template <class T>
voresult HandOutAs(voDOMNode* node, const voIID& iid, T** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (!node) return VO_OK;
  return node->QueryInterface(iid, reinterpret_cast<void**>(result));
}

}  // namespace

voresult voDOMDocument::GetDocumentElement(voIDOMElement** result) {
  return HandOutAs(DocumentElement(), voIDOMElement::GetIID(), result);
}

voresult voDOMDocument::CreateElement(const voString& tagName, voIDOMElement** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (!VO_IsValidXMLName(tagName)) return VO_ERROR_DOM_INVALID_CHARACTER_ERR;
  // An HTML document lowers ASCII letters, so "DIV" becomes "div"; an XML document keeps the name
  // as written.
  auto e = NewNode(ELEMENT_NODE, html_ ? tagName.ToLowerCaseASCII() : tagName, voString());
  return HandOutAs(e.get(), voIDOMElement::GetIID(), result);
}

voresult voDOMDocument::CreateDocumentFragment(voIDOMDocumentFragment** result) {
  auto f = NewNode(DOCUMENT_FRAGMENT_NODE, voString(), voString());
  return HandOutAs(f.get(), voIDOMDocumentFragment::GetIID(), result);
}

voresult voDOMDocument::CreateTextNode(const voString& data, voIDOMText** result) {
  auto t = NewNode(TEXT_NODE, voString(), data);
  return HandOutAs(t.get(), voIDOMText::GetIID(), result);
}

voresult voDOMDocument::CreateComment(const voString& data, voIDOMComment** result) {
  auto c = NewNode(COMMENT_NODE, voString(), data);
  return HandOutAs(c.get(), voIDOMComment::GetIID(), result);
}

voresult voDOMDocument::CreateAttribute(const voString& name, voIDOMAttr** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (!VO_IsValidXMLName(name)) return VO_ERROR_DOM_INVALID_CHARACTER_ERR;
  auto a = NewNode(ATTRIBUTE_NODE, html_ ? name.ToLowerCaseASCII() : name, voString());
  return HandOutAs(a.get(), voIDOMAttr::GetIID(), result);
}

voresult voDOMDocument::GetElementById(const voString& id, voIDOMElement** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  // An empty id matches nothing, not even an element whose id attribute is empty.
  if (id.empty()) return VO_OK;
  std::vector<voCOMPtr<voDOMNode>> found;
  // The test reads the list that is being filled: once it holds one element the rest are refused,
  // so the first match in the walk wins.
  CollectElements(
      [&](const voDOMNode* e) {
        if (!found.empty()) return false;
        const voString* v = e->FindAttribute(u"id");
        return v && *v == id;
      },
      found);
  return HandOutAs(found.empty() ? nullptr : found.front().get(), voIDOMElement::GetIID(), result);
}

// The AddRef is the caller's reference to the new range, which the caller must release.
voresult voDOMDocument::CreateRange(voIDOMRange** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = new voDOMRange(this);
  (*result)->AddRef();
  return VO_OK;
}

voresult voDOMDocument::GetURL(voString& result) {
  result = voString::FromUTF8(url_);
  return VO_OK;
}

voresult voDOMDocument::GetTitle(voString& result) {
  result.clear();
  std::vector<voCOMPtr<voDOMNode>> found;
  CollectElements([](const voDOMNode* e) { return e->IsElementNamed("title"); }, found);
  if (found.empty()) return VO_OK;
  // Collapse white space the way a title bar shows it.
  voString text = found.front()->TextContent();
  // White space is only remembered, and one space is written when the next visible character
  // comes. Leading and trailing runs thus vanish: "  A \n B " becomes "A B".
  bool space = false;
  for (char16_t c : text) {
    bool ws = c == u' ' || c == u'\t' || c == u'\n' || c == u'\r' || c == u'\f';
    if (ws) {
      space = !result.empty();
    } else {
      if (space) result += u' ';
      space = false;
      result += c;
    }
  }
  return VO_OK;
}

voresult voDOMDocument::GetBody(voIDOMElement** result) {
  return HandOutAs(Body(), voIDOMElement::GetIID(), result);
}

// The list is a snapshot that later changes to the tree do not alter. No match gives an empty
// list, not null.
voresult voDOMDocument::GetElementsByName(const voString& name, voIDOMNodeList** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  std::vector<voCOMPtr<voDOMNode>> found;
  CollectElements(
      [&](const voDOMNode* e) {
        const voString* v = e->FindAttribute(u"name");
        return v && *v == name;
      },
      found);
  *result = new voDOMStaticList(std::move(found));
  (*result)->AddRef();
  return VO_OK;
}

voresult voDOMDocument::GetCookie(voString& result) {
  result = cookies_.Get();
  return VO_OK;
}

voresult voDOMDocument::SetCookie(const voString& cookie) {
  // The result of Set is dropped, so text with no cookie in it still returns VO_OK.
  cookies_.Set(cookie);
  return VO_OK;
}

voresult voDOMDocument::GetDocumentURL(voCString& result) {
  result = url_;
  return VO_OK;
}

voresult voDOMDocument::GetContentType(voCString& result) {
  result = contentType_;
  return VO_OK;
}

voresult voDOMDocument::GetPrincipal(voIPrincipal** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  // Worked out from the URL once and then kept. A principal given to SetPrincipal is used instead,
  // and setting null there makes the next call work it out again.
  if (!principal_) {
    auto ssm = VO_GetService<voIScriptSecurityManager>(VO_SCRIPTSECURITYMANAGER_CONTRACTID);
    if (!ssm) return VO_ERROR_NOT_AVAILABLE;
    // The host's own package pages are trusted; everything else gets the
    // principal of its origin.
    voresult rv = url_.compare(0, 7, "chrome:") == 0
                      ? ssm->GetSystemPrincipal(principal_.OutParam())
                      : ssm->GetCodebasePrincipal(url_.empty() ? "about:blank" : url_.c_str(),
                                                  principal_.OutParam());
    if (VO_FAILED(rv)) return rv;
  }
  return VO_HandOut(principal_.get(), result);
}

voresult voDOMDocument::SetPrincipal(voIPrincipal* principal) {
  principal_ = principal;
  return VO_OK;
}

voresult voDOMDocument::GetScriptGlobalObject(voIScriptGlobalObject** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (scriptGlobal_) {
    // The weak reference yields null once the window is gone. That is still VO_OK, so callers must
    // check the pointer as well as the result.
    auto global = VO_QueryReferent<voIScriptGlobalObject>(scriptGlobal_);
    *result = global.Take();
  }
  return VO_OK;
}

// ---- public factory functions ----

voresult VO_NewHTMLDocument(const char* url, voIDOMHTMLDocument** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  voCOMPtr<voDOMDocument> doc(new voDOMDocument(true, url ? url : "", "text/html"));
  auto html = doc->NewElement("html");
  // The temporary pointer releases the new node at the end of the statement, so from then on the
  // tree's own reference keeps it alive.
  html->AppendParsedChild(doc->NewElement("head").get());
  html->AppendParsedChild(doc->NewElement("body").get());
  doc->AppendParsedChild(html.get());
  return doc->QueryInterface(voIDOMHTMLDocument::GetIID(), reinterpret_cast<void**>(result));
}

// The document starts with no children, so DocumentElement returns null until a root is added.
voresult VO_NewXMLDocument(const char* url, voIDOMDocument** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  voCOMPtr<voDOMDocument> doc(new voDOMDocument(false, url ? url : "", "text/xml"));
  return doc->QueryInterface(voIDOMDocument::GetIID(), reinterpret_cast<void**>(result));
}

bool VO_IsXMLContentType(const std::string& type) {
  // Compares the whole string, so callers must pass the bare type in lower case, without
  // parameters such as a charset.
  return type == "text/xml" || type == "application/xml" || type == "application/xhtml+xml" ||
         type == "image/svg+xml";
}

voresult VO_ParseDocument(const std::string& markup, const char* contentType, const char* url,
                          voIDOMDocument** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  std::string type = contentType ? contentType : "text/html";
  bool xml = VO_IsXMLContentType(type);
  voCOMPtr<voDOMDocument> doc(new voDOMDocument(!xml, url ? url : "", type));
  voresult rv = xml ? VO_ParseXMLInto(markup, doc.get()) : VO_ParseHTMLInto(markup, doc.get());
  // On failure the half-built document goes with the local pointer and *result stays null.
  if (VO_FAILED(rv)) return rv;
  return doc->QueryInterface(voIDOMDocument::GetIID(), reinterpret_cast<void**>(result));
}
