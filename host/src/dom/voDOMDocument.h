// The host's document: the root node, the factory of its nodes, and what the
// host keeps per document (address, principal, cookies, window).
#ifndef HOST_SRC_DOM_VODOMDOCUMENT_H
#define HOST_SRC_DOM_VODOMDOCUMENT_H

#include "host/voIScriptContext.h"
#include "voCookieJar.h"
#include "voDOMMutationSink.h"
#include "voDOMNode.h"

bool VO_IsValidXMLName(const voString& name);

class voScriptHeap;

class voDOMDocument final : public voDOMNode {
 public:
  voDOMDocument(bool html, const std::string& url, const std::string& contentType);

  // The document behind an interface pointer, or null.
  static voDOMDocument* FromDocument(voISupports* p);

  bool IsHTML() const { return html_; }
  const std::string& URL() const { return url_; }
  const std::shared_ptr<voDocumentAnchor>& Anchor() const { return anchor_; }
  voCOMPtr<voDOMNode> NewNode(uint16_t type, const voString& name, const voString& data);
  voCOMPtr<voDOMNode> NewElement(const char* name);
  voDOMNode* DocumentElement() const;
  voDOMNode* Body() const;
  void SetDoctype(const voString& name) { doctype_ = name; }
  const voString& Doctype() const { return doctype_; }
  void SetScriptGlobal(voIScriptGlobalObject* global);
  void SetURL(const std::string& url) { url_ = url; }
  // The document's own script heap (see script/voScriptHeap.h); made by the
  // script engine on first use, gone with the document.
  voScriptHeap* ScriptHeap() const { return scriptHeap_.get(); }
  void SetScriptHeap(std::unique_ptr<voScriptHeap> heap);
  // Sinks hear every change of the document's nodes (see
  // voDOMMutationSink.h). The document does not own them; a sink removes
  // itself before it goes.
  void AddMutationSink(voDOMMutationSink* sink);
  void RemoveMutationSink(voDOMMutationSink* sink);
  const std::vector<voDOMMutationSink*>& MutationSinks() const { return mutationSinks_; }

  voresult GetDocumentElement(voIDOMElement** result) override;
  voresult CreateElement(const voString& tagName, voIDOMElement** result) override;
  voresult CreateDocumentFragment(voIDOMDocumentFragment** result) override;
  voresult CreateTextNode(const voString& data, voIDOMText** result) override;
  voresult CreateComment(const voString& data, voIDOMComment** result) override;
  voresult CreateAttribute(const voString& name, voIDOMAttr** result) override;
  voresult GetElementById(const voString& id, voIDOMElement** result) override;
  voresult CreateRange(voIDOMRange** result) override;
  voresult GetURL(voString& result) override;
  voresult GetTitle(voString& result) override;
  voresult GetBody(voIDOMElement** result) override;
  voresult GetElementsByName(const voString& name, voIDOMNodeList** result) override;
  voresult GetCookie(voString& result) override;
  voresult SetCookie(const voString& cookie) override;
  voresult GetDocumentURL(voCString& result) override;
  voresult GetContentType(voCString& result) override;
  voresult GetPrincipal(voIPrincipal** result) override;
  voresult SetPrincipal(voIPrincipal* principal) override;
  voresult GetScriptGlobalObject(voIScriptGlobalObject** result) override;

 private:
  ~voDOMDocument() override;

  bool html_;
  std::string url_;
  std::string contentType_;
  voString doctype_;
  voCookieJar cookies_;
  voCOMPtr<voIPrincipal> principal_;
  // The window holds the document; the document holds the window weakly.
  voCOMPtr<voIWeakReference> scriptGlobal_;
  std::unique_ptr<voScriptHeap> scriptHeap_;
  std::vector<voDOMMutationSink*> mutationSinks_;
};

#endif
