// The host's DOM node. One class serves every node type: the interfaces that
// QueryInterface answers depend on the type, so each node shows exactly the
// W3C interfaces of its kind. Documents are a subclass (voDOMDocument).
//
// Ownership: a parent holds its children and an element its attribute
// nodes; the links back (parent, owner element) are plain pointers that the
// owner clears when it lets go. Nodes reach their document through a shared
// anchor that the document clears when it dies, so a node kept alone never
// dangles.
#ifndef HOST_SRC_DOM_VODOMNODE_H
#define HOST_SRC_DOM_VODOMNODE_H

#include <memory>
#include <vector>

#include "host/voIDOMDocument.h"
#include "host/voIDOMEventTarget.h"
#include "host/voIDocument.h"
#include "host/voIWeakReference.h"
#include "host/voSupportsImpl.h"

class voDOMDocument;

struct voDocumentAnchor {
  voDOMDocument* document = nullptr;
};

class voDOMNode : public voObjectBase,
                  public voIDOMElement,
                  public voIDOMText,
                  public voIDOMComment,
                  public voIDOMAttr,
                  public voIDOMDocumentFragment,
                  public voIDOMHTMLDocument,
                  public voIDOMEventReceiver,
                  public voIDocument,
                  public voISupportsWeakReference {
 public:
  // Answered with the implementation pointer itself (with a reference), so
  // that the host can tell its own nodes from foreign ones.
  static const voIID& ImplIID();
  // Our node behind `p`, or null for null and foreign objects. No reference
  // is added.
  static voDOMNode* From(voISupports* p);

  voDOMNode(uint16_t type, std::shared_ptr<voDocumentAnchor> anchor, const voString& name,
            const voString& data);

  // voISupports
  voresult QueryInterface(const voIID& iid, void** result) override;
  uint32_t AddRef() override { return AddRefImpl(); }
  uint32_t Release() override { return ReleaseImpl(); }
  voresult GetWeakReference(voIWeakReference** result) override;

  // voIDOMNode
  voresult GetNodeName(voString& result) override;
  voresult GetNodeValue(voString& result) override;
  voresult SetNodeValue(const voString& value) override;
  voresult GetNodeType(uint16_t* result) override;
  voresult GetParentNode(voIDOMNode** result) override;
  voresult GetChildNodes(voIDOMNodeList** result) override;
  voresult GetFirstChild(voIDOMNode** result) override;
  voresult GetLastChild(voIDOMNode** result) override;
  voresult GetPreviousSibling(voIDOMNode** result) override;
  voresult GetNextSibling(voIDOMNode** result) override;
  voresult GetAttributes(voIDOMNamedNodeMap** result) override;
  voresult GetOwnerDocument(voIDOMDocument** result) override;
  voresult InsertBefore(voIDOMNode* newChild, voIDOMNode* refChild, voIDOMNode** result) override;
  voresult ReplaceChild(voIDOMNode* newChild, voIDOMNode* oldChild, voIDOMNode** result) override;
  voresult RemoveChild(voIDOMNode* oldChild, voIDOMNode** result) override;
  voresult AppendChild(voIDOMNode* newChild, voIDOMNode** result) override;
  voresult HasChildNodes(bool* result) override;
  voresult CloneNode(bool deep, voIDOMNode** result) override;
  voresult HasAttributes(bool* result) override;

  // voIDOMElement
  voresult GetTagName(voString& result) override;
  voresult GetAttribute(const voString& name, voString& result) override;
  voresult SetAttribute(const voString& name, const voString& value) override;
  voresult RemoveAttribute(const voString& name) override;
  voresult HasAttribute(const voString& name, bool* result) override;
  voresult GetAttributeNode(const voString& name, voIDOMAttr** result) override;
  voresult GetElementsByTagName(const voString& name, voIDOMNodeList** result) override;

  // voIDOMAttr
  voresult GetName(voString& result) override;
  voresult GetValue(voString& result) override;
  voresult SetValue(const voString& value) override;
  voresult GetSpecified(bool* result) override;
  voresult GetOwnerElement(voIDOMElement** result) override;

  // voIDOMCharacterData, voIDOMText
  voresult GetData(voString& result) override;
  voresult SetData(const voString& data) override;
  voresult GetLength(uint32_t* result) override;
  voresult SubstringData(uint32_t offset, uint32_t count, voString& result) override;
  voresult AppendData(const voString& data) override;
  voresult InsertData(uint32_t offset, const voString& data) override;
  voresult DeleteData(uint32_t offset, uint32_t count) override;
  voresult ReplaceData(uint32_t offset, uint32_t count, const voString& data) override;
  voresult SplitText(uint32_t offset, voIDOMText** result) override;

  // voIDOMDocument, voIDOMHTMLDocument, voIDocument, voIDOMEventReceiver:
  // only documents answer these interfaces; voDOMDocument implements them.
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
  voresult AddEventListenerByIID(voIDOMEventListener* listener, const voIID& iid) override;
  voresult RemoveEventListenerByIID(voIDOMEventListener* listener, const voIID& iid) override;

  // voIDOMEventTarget
  voresult AddEventListener(const voString& type, voIDOMEventListener* listener,
                            bool useCapture) override;
  voresult RemoveEventListener(const voString& type, voIDOMEventListener* listener,
                               bool useCapture) override;
  voresult DispatchEvent(voIDOMEvent* event, bool* notCanceled) override;

  // For the rest of the host.
  voIDOMNode* AsNode();
  voIDOMEventTarget* AsTarget() { return static_cast<voIDOMEventReceiver*>(this); }
  uint16_t Type() const { return type_; }
  // Lower case for elements of HTML documents.
  const voString& LocalName() const { return name_; }
  const voString& Data() const { return data_; }
  voDOMNode* Parent() const { return parent_; }
  voDOMNode* OwnerElement() const { return ownerElement_; }
  const std::vector<voCOMPtr<voDOMNode>>& Children() const { return children_; }
  const std::vector<voCOMPtr<voDOMNode>>& Attributes() const { return attrs_; }
  voDOMDocument* OwnerDocument() const { return anchor_ ? anchor_->document : nullptr; }
  bool InHTMLDocument() const;
  bool IsElementNamed(const char* lowerName) const;
  // Null when absent.
  const voString* FindAttribute(const voString& name) const;
  voString AttributeOr(const char* name, const char* fallback = "") const;
  voresult SetAttributeImpl(const voString& name, const voString& value);
  // Appends without the checks of the public calls (parsers build trees
  // that are valid by construction).
  void AppendParsedChild(voDOMNode* child);
  int IndexOf(const voDOMNode* child) const;
  // Characters for text-like nodes, children for the others.
  uint32_t BoundaryLength() const;
  // Text of all descendant text nodes.
  voString TextContent() const;
  voCOMPtr<voDOMNode> CloneImpl(bool deep, const std::shared_ptr<voDocumentAnchor>& anchor) const;
  // The element's frame document shell, for frame elements (see voFrames).
  voCOMPtr<voISupports>& FrameData() { return frameData_; }
  bool IsInclusiveAncestorOf(const voDOMNode* node) const;
  // Every element below this node, in document order, that `match` accepts.
  template <class Match>
  void CollectElements(Match match, std::vector<voCOMPtr<voDOMNode>>& out) const {
    for (const auto& c : children_) {
      if (c->type_ == ELEMENT_NODE && match(c.get())) out.push_back(c);
      c->CollectElements(match, out);
    }
  }

  // Event listeners registered on this node.
  struct Listener {
    voString type;  // empty for registrations by interface ID
    voCOMPtr<voIDOMEventListener> listener;
    bool capture = false;
    bool byIID = false;
    voIID iid{};
  };
  const std::vector<Listener>& Listeners() const { return listeners_; }

 protected:
  ~voDOMNode() override;
  std::shared_ptr<voDocumentAnchor> anchor_;
  std::vector<Listener> listeners_;

 private:
  voresult CheckInsert(voDOMNode* child, voDOMNode* before) const;
  void DetachChildAt(size_t index);
  void InsertChildAt(voDOMNode* child, size_t index);
  // Every change of text goes here, so that live ranges follow it.
  void ReplaceDataImpl(uint32_t offset, uint32_t count, const voString& data);
  void SetAnchorDeep(const std::shared_ptr<voDocumentAnchor>& anchor);
  // Mutation sinks of the document (voDOMMutationSink.h).
  template <class Call>
  void NotifySinks(Call call) const;
  // Before the text (or an attribute node's value) changes.
  void WillChangeData();
  voresult CheckCharacterData() const;
  bool NameMatches(const voString& stored, const voString& wanted) const;

  uint16_t type_;
  voString name_;
  voString data_;
  voDOMNode* parent_ = nullptr;
  voDOMNode* ownerElement_ = nullptr;
  std::vector<voCOMPtr<voDOMNode>> children_;
  std::vector<voCOMPtr<voDOMNode>> attrs_;
  voCOMPtr<voISupports> frameData_;
  // Where this node last stood among its parent's children; makes sibling
  // walks linear instead of quadratic.
  mutable size_t indexHint_ = 0;
};

#endif
