/*
 * Implements the tree, attribute, text and listener operations behind the node interfaces. Public
 * calls turn interface pointers into implementation nodes with From, check the request, then do
 * the work through a few private steps: InsertChildAt and DetachChildAt for children, and mostly
 * ReplaceDataImpl for text. Those steps keep the back pointers right and tell live ranges and the
 * document's mutation sinks, so new code that edits the tree should go through them. Results leave
 * through AsNode with a reference added for the caller. Name comparison and tag name case depend
 * on whether the node's current document is HTML.
 */
#include "voDOMNode.h"

#include <algorithm>

#include "voDOMDocument.h"
#include "voDOMEventDispatch.h"
#include "voDOMLists.h"
#include "voDOMRange.h"

namespace {

// Accepts every UTF-16 unit from 0x80 up, surrogate halves included, so names outside ASCII pass
// without a character table.
bool IsNameStart(char16_t c) {
  return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c == u':' ||
         c >= 0x80;
}

bool IsNameChar(char16_t c) {
  return IsNameStart(c) || (c >= u'0' && c <= u'9') || c == u'-' || c == u'.';
}

// Changes a to z only, by the fixed distance between the cases: u'a' is 97 and 97 - 32 = 65 is
// u'A'. Other characters, accented letters included, stay as they are.
voString UpperASCII(const voString& s) {
  voString r(s);
  for (auto& c : r)
    if (c >= u'a' && c <= u'z') c -= 32;
  return r;
}

}  // namespace

// Tells the sinks of the node's document, if it has any. A copy of the list:
// a sink may remove itself.
template <class Call>
void voDOMNode::NotifySinks(Call call) const {
  // A node whose document has died, or that never had one, has nobody to tell.
  voDOMDocument* doc = OwnerDocument();
  if (!doc || doc->MutationSinks().empty()) return;
  std::vector<voDOMMutationSink*> sinks = doc->MutationSinks();
  for (voDOMMutationSink* sink : sinks) call(sink);
}

// The empty test must come first, because name[0] and begin() + 1 need at least one character.
// "a1" passes; "1a" fails, since a digit may follow but not start a name.
bool VO_IsValidXMLName(const voString& name) {
  if (name.empty() || !IsNameStart(name[0])) return false;
  return std::all_of(name.begin() + 1, name.end(), IsNameChar);
}

const voIID& voDOMNode::ImplIID() {
  static const voIID kIID = VO_ParseID("{5e0c7aff-3b1d-4c2e-9f4a-6d8b2c0e1fff}");
  return kIID;
}

// The ID from ImplIID is answered with `this` as a plain voDOMNode pointer, which is what makes
// the static_cast from void* correct. The returned pointer is borrowed: a caller that may drop the
// last other reference has to take its own first.
voDOMNode* voDOMNode::From(voISupports* p) {
  if (!p) return nullptr;
  void* v = nullptr;
  if (VO_FAILED(p->QueryInterface(ImplIID(), &v)) || !v) return nullptr;
  auto* node = static_cast<voDOMNode*>(v);
  node->Release();  // the caller's reference keeps it alive
  return node;
}

voDOMNode::voDOMNode(uint16_t type, std::shared_ptr<voDocumentAnchor> anchor, const voString& name,
                     const voString& data)
    : anchor_(std::move(anchor)), type_(type), name_(name), data_(data) {}

// Children and attribute nodes may outlive this node when somebody else holds them, so their plain
// back pointers are cleared here. Neither ranges nor sinks are told.
voDOMNode::~voDOMNode() {
  for (auto& c : children_) c->parent_ = nullptr;
  for (auto& a : attrs_) a->ownerElement_ = nullptr;
}

// The class inherits voIDOMNode along several paths, so a bare conversion would be ambiguous. The
// path is picked by type and is the same on each call, so two voIDOMNode pointers to one node
// compare equal.
voIDOMNode* voDOMNode::AsNode() {
  switch (type_) {
    case ELEMENT_NODE:
      return static_cast<voIDOMElement*>(this);
    case TEXT_NODE:
    case CDATA_SECTION_NODE:
      return static_cast<voIDOMText*>(this);
    case COMMENT_NODE:
      return static_cast<voIDOMComment*>(this);
    case ATTRIBUTE_NODE:
      return static_cast<voIDOMAttr*>(this);
    case DOCUMENT_NODE:
      return static_cast<voIDOMHTMLDocument*>(this);
    default:
      return static_cast<voIDOMDocumentFragment*>(this);
  }
}

// The class implements all the interfaces at once, so the type tests are what keeps, for instance,
// text calls from being reached on an element. Each cast names the base it goes through, because
// the pointer value differs from base to base.
voresult voDOMNode::QueryInterface(const voIID& iid, void** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  void* p = nullptr;
  bool textLike = type_ == TEXT_NODE || type_ == CDATA_SECTION_NODE;
  if (iid == ImplIID()) {
    p = this;
  } else if (iid == voISupports::GetIID()) {
    // voISupports uses the same path as AsNode, so that it can serve as the node's identity.
    p = static_cast<voISupports*>(AsNode());
  } else if (iid == voIDOMNode::GetIID()) {
    p = AsNode();
  } else if (iid == voISupportsWeakReference::GetIID()) {
    p = static_cast<voISupportsWeakReference*>(this);
  } else if (iid == voIDOMEventTarget::GetIID() && type_ != ATTRIBUTE_NODE) {
    // Takes the same path as AsTarget, so both give the same pointer. Attribute nodes are no event
    // targets.
    p = static_cast<voIDOMEventTarget*>(static_cast<voIDOMEventReceiver*>(this));
  } else if (iid == voIDOMElement::GetIID() && type_ == ELEMENT_NODE) {
    p = static_cast<voIDOMElement*>(this);
  } else if (iid == voIDOMCharacterData::GetIID() && textLike) {
    p = static_cast<voIDOMCharacterData*>(static_cast<voIDOMText*>(this));
  } else if (iid == voIDOMCharacterData::GetIID() && type_ == COMMENT_NODE) {
    p = static_cast<voIDOMCharacterData*>(static_cast<voIDOMComment*>(this));
  } else if (iid == voIDOMText::GetIID() && textLike) {
    p = static_cast<voIDOMText*>(this);
  } else if (iid == voIDOMComment::GetIID() && type_ == COMMENT_NODE) {
    p = static_cast<voIDOMComment*>(this);
  } else if (iid == voIDOMAttr::GetIID() && type_ == ATTRIBUTE_NODE) {
    p = static_cast<voIDOMAttr*>(this);
  } else if (iid == voIDOMDocumentFragment::GetIID() && type_ == DOCUMENT_FRAGMENT_NODE) {
    p = static_cast<voIDOMDocumentFragment*>(this);
  } else if (type_ == DOCUMENT_NODE) {
    if (iid == voIDOMDocument::GetIID())
      p = static_cast<voIDOMDocument*>(this);
    else if (iid == voIDOMHTMLDocument::GetIID() && InHTMLDocument())
      p = static_cast<voIDOMHTMLDocument*>(this);
    else if (iid == voIDOMEventReceiver::GetIID())
      p = static_cast<voIDOMEventReceiver*>(this);
    else if (iid == voIDocument::GetIID())
      p = static_cast<voIDocument*>(this);
  }
  // Refused requests leave the result null and the reference count unchanged.
  if (!p) return VO_ERROR_NO_INTERFACE;
  AddRef();
  *result = p;
  return VO_OK;
}

voresult voDOMNode::GetWeakReference(voIWeakReference** result) {
  return MakeWeakReference(static_cast<voISupports*>(AsNode()), result);
}

// False once the document has died: names are then compared exactly and tag names are no longer
// put in upper case.
bool voDOMNode::InHTMLDocument() const {
  voDOMDocument* doc = OwnerDocument();
  return doc && doc->IsHTML();
}

bool voDOMNode::IsElementNamed(const char* lowerName) const {
  return type_ == ELEMENT_NODE && name_.LowerCaseEqualsASCII(lowerName);
}

// Only `wanted` is lowered, so in an HTML document the stored name must be in lower case already.
// There a stored "href" matches a wanted "HREF"; elsewhere it does not.
bool voDOMNode::NameMatches(const voString& stored, const voString& wanted) const {
  if (InHTMLDocument()) return stored == wanted.ToLowerCaseASCII();
  return stored == wanted;
}

// ---- voIDOMNode ----

voresult voDOMNode::GetNodeName(voString& result) {
  switch (type_) {
    case ELEMENT_NODE:
      return GetTagName(result);
    case ATTRIBUTE_NODE:
      result = name_;
      break;
    case TEXT_NODE:
      result = u"#text";
      break;
    case CDATA_SECTION_NODE:
      result = u"#cdata-section";
      break;
    case COMMENT_NODE:
      result = u"#comment";
      break;
    case DOCUMENT_NODE:
      result = u"#document";
      break;
    default:
      result = u"#document-fragment";
  }
  return VO_OK;
}

voresult voDOMNode::GetNodeValue(voString& result) {
  if (type_ == TEXT_NODE || type_ == CDATA_SECTION_NODE || type_ == COMMENT_NODE ||
      type_ == ATTRIBUTE_NODE)
    result = data_;
  else
    result.clear();
  return VO_OK;
}

// On elements, documents and fragments this does nothing and still succeeds.
voresult voDOMNode::SetNodeValue(const voString& value) {
  if (type_ == TEXT_NODE || type_ == CDATA_SECTION_NODE || type_ == COMMENT_NODE ||
      type_ == ATTRIBUTE_NODE)
    ReplaceDataImpl(0, static_cast<uint32_t>(data_.size()), value);
  return VO_OK;
}

voresult voDOMNode::GetNodeType(uint16_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = type_;
  return VO_OK;
}

namespace {

// The common exit for calls that return a node. A null node is a normal answer (no parent, no
// sibling) and gives a null result with VO_OK; otherwise the caller gets a reference of its own.
voresult HandOut(voDOMNode* node, voIDOMNode** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = node ? node->AsNode() : nullptr;
  if (*result) (*result)->AddRef();
  return VO_OK;
}

}  // namespace

voresult voDOMNode::GetParentNode(voIDOMNode** result) {
  return HandOut(parent_, result);
}

// The list holds a reference to this node, so it stays usable after the caller lets the node go.
voresult voDOMNode::GetChildNodes(voIDOMNodeList** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = new voDOMChildList(this);
  (*result)->AddRef();
  return VO_OK;
}

voresult voDOMNode::GetFirstChild(voIDOMNode** result) {
  return HandOut(children_.empty() ? nullptr : children_.front().get(), result);
}

voresult voDOMNode::GetLastChild(voIDOMNode** result) {
  return HandOut(children_.empty() ? nullptr : children_.back().get(), result);
}

// Tries the child's remembered position first and trusts it only if the child really stands there,
// so insertions and removals need not update the hints of the siblings they shift. A miss costs
// one scan, which corrects the hint. Returns -1 for null or for a node that is not a child.
int voDOMNode::IndexOf(const voDOMNode* child) const {
  if (!child) return -1;
  size_t hint = child->indexHint_;
  if (hint < children_.size() && children_[hint].get() == child) return static_cast<int>(hint);
  for (size_t i = 0; i < children_.size(); ++i) {
    if (children_[i].get() == child) {
      child->indexHint_ = i;
      return static_cast<int>(i);
    }
  }
  return -1;
}

voresult voDOMNode::GetPreviousSibling(voIDOMNode** result) {
  voDOMNode* sib = nullptr;
  if (parent_) {
    int i = parent_->IndexOf(this);
    if (i > 0) {
      sib = parent_->children_[i - 1].get();
      // The sibling's position is known here, so storing it spares the next step of a walk the
      // scan in IndexOf.
      sib->indexHint_ = static_cast<size_t>(i - 1);
    }
  }
  return HandOut(sib, result);
}

voresult voDOMNode::GetNextSibling(voIDOMNode** result) {
  voDOMNode* sib = nullptr;
  if (parent_) {
    int i = parent_->IndexOf(this);
    if (i >= 0 && static_cast<size_t>(i) + 1 < parent_->children_.size()) {
      sib = parent_->children_[i + 1].get();
      sib->indexHint_ = static_cast<size_t>(i + 1);
    }
  }
  return HandOut(sib, result);
}

voresult voDOMNode::GetAttributes(voIDOMNamedNodeMap** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  // Only elements have a map; other nodes answer null with success.
  if (type_ != ELEMENT_NODE) return VO_OK;
  *result = new voDOMAttributeMap(this);
  (*result)->AddRef();
  return VO_OK;
}

voresult voDOMNode::GetOwnerDocument(voIDOMDocument** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  // A document has no owner, so it answers null rather than itself.
  voDOMDocument* doc = type_ == DOCUMENT_NODE ? nullptr : OwnerDocument();
  if (doc) {
    *result = static_cast<voIDOMDocument*>(doc);
    (*result)->AddRef();
  }
  return VO_OK;
}

// Walks up from `node` through the parents, and counts a node as its own ancestor. Null gives
// false.
bool voDOMNode::IsInclusiveAncestorOf(const voDOMNode* node) const {
  for (; node; node = node->parent_)
    if (node == this) return true;
  return false;
}

// Decides whether `child` may go before `before` (null means at the end) without changing
// anything, so callers can give up on failure with the tree intact. `child` must not be null.
voresult voDOMNode::CheckInsert(voDOMNode* child, voDOMNode* before) const {
  if (type_ != ELEMENT_NODE && type_ != DOCUMENT_NODE && type_ != DOCUMENT_FRAGMENT_NODE)
    return VO_ERROR_DOM_HIERARCHY_REQUEST_ERR;
  if (before && before->parent_ != this) return VO_ERROR_DOM_NOT_FOUND_ERR;
  // Keeps the tree free of cycles; it also refuses inserting a node into itself.
  if (child->IsInclusiveAncestorOf(this)) return VO_ERROR_DOM_HIERARCHY_REQUEST_ERR;
  // Tests one node that would become a child. Attributes and documents are never children, and a
  // document takes no text and at most one element.
  auto check = [&](const voDOMNode* c) -> voresult {
    if (c->type_ == ATTRIBUTE_NODE || c->type_ == DOCUMENT_NODE)
      return VO_ERROR_DOM_HIERARCHY_REQUEST_ERR;
    if (type_ == DOCUMENT_NODE) {
      if (c->type_ == TEXT_NODE || c->type_ == CDATA_SECTION_NODE)
        return VO_ERROR_DOM_HIERARCHY_REQUEST_ERR;
      if (c->type_ == ELEMENT_NODE) {
        // The node itself is left out of the comparison, so a document's element can be moved
        // among the document's other children.
        for (const auto& mine : children_)
          if (mine->type_ == ELEMENT_NODE && mine.get() != c)
            return VO_ERROR_DOM_HIERARCHY_REQUEST_ERR;
      }
    }
    return VO_OK;
  };
  // A fragment is never inserted itself; its children are, so each of them is tested.
  if (child->type_ == DOCUMENT_FRAGMENT_NODE) {
    int elements = 0;
    for (const auto& c : child->children_) {
      voresult rv = check(c.get());
      if (VO_FAILED(rv)) return rv;
      if (c->type_ == ELEMENT_NODE) ++elements;
    }
    // The test above compares only with children already here. Two elements in a fragment would
    // each pass against an empty document, so they are counted as well.
    if (type_ == DOCUMENT_NODE && elements > 1) return VO_ERROR_DOM_HIERARCHY_REQUEST_ERR;
    return VO_OK;
  }
  return check(child);
}

// `index` must be in range. The local reference keeps the child alive after erase drops the
// parent's. Ranges and then sinks are told once the links are already changed, so they see the
// tree without the child.
void voDOMNode::DetachChildAt(size_t index) {
  voCOMPtr<voDOMNode> child = children_[index];
  child->parent_ = nullptr;
  children_.erase(children_.begin() + static_cast<long>(index));
  voDOMRange::NodeRemoved(this, index, child.get());
  NotifySinks([&](voDOMMutationSink* s) { s->ChildRemoved(this, child.get()); });
}

// The child must have no parent at this point, since nothing here takes it out of an old one.
// `index` may equal the number of children, which appends.
void voDOMNode::InsertChildAt(voDOMNode* child, size_t index) {
  // A node from another document takes over this one's anchor before the sinks are told, so sinks
  // that look up its owner already find the new document.
  if (child->anchor_ != anchor_) child->SetAnchorDeep(anchor_);
  child->parent_ = this;
  child->indexHint_ = index;
  children_.insert(children_.begin() + static_cast<long>(index), voCOMPtr<voDOMNode>(child));
  voDOMRange::NodeInserted(this, index);
  NotifySinks([&](voDOMMutationSink* s) { s->ChildInserted(this, child); });
}

void voDOMNode::ReplaceDataImpl(uint32_t offset, uint32_t count, const voString& data) {
  // Cuts the count to what is left after `offset`: with "hello", offset 3 and count 10 it becomes
  // 5 - 3 = 2. The offset must not exceed the length, or the unsigned subtraction would wrap; the
  // callers see to that.
  count = std::min<uint32_t>(count, static_cast<uint32_t>(data_.size()) - offset);
  // Must come before the change, because sinks may want to read the old text. Ranges are told
  // afterwards, with the old and new lengths.
  WillChangeData();
  data_.replace(offset, count, data);
  voDOMRange::DataReplaced(this, offset, count, static_cast<uint32_t>(data.size()));
}

// A change to an attribute node is reported as a change of its element's attribute. An attribute
// that belongs to no element is reported to nobody.
void voDOMNode::WillChangeData() {
  if (type_ == ATTRIBUTE_NODE) {
    if (ownerElement_)
      NotifySinks([&](voDOMMutationSink* s) { s->AttributeWillChange(ownerElement_, name_); });
  } else {
    NotifySinks([&](voDOMMutationSink* s) { s->CharacterDataWillChange(this); });
  }
}

// Attribute nodes get the anchor directly, while children are visited recursively because they
// have attributes and children of their own.
void voDOMNode::SetAnchorDeep(const std::shared_ptr<voDocumentAnchor>& anchor) {
  anchor_ = anchor;
  for (auto& a : attrs_) a->anchor_ = anchor;
  for (auto& c : children_) c->SetAnchorDeep(anchor);
}

// Ranges and sinks are told as for any insertion. The child must not have a parent yet.
void voDOMNode::AppendParsedChild(voDOMNode* child) {
  InsertChildAt(child, children_.size());
}

// Moves the node if it already has a parent. All checks come before the first change, so a failure
// leaves both trees as they were. A null new child and a foreign one give different errors.
voresult voDOMNode::InsertBefore(voIDOMNode* newChild, voIDOMNode* refChild, voIDOMNode** result) {
  if (result) *result = nullptr;
  voDOMNode* child = From(newChild);
  if (!child) return newChild ? VO_ERROR_INVALID_ARG : VO_ERROR_NULL_POINTER;
  voDOMNode* before = nullptr;
  if (refChild) {
    before = From(refChild);
    if (!before) return VO_ERROR_DOM_NOT_FOUND_ERR;
  }
  voresult rv = CheckInsert(child, before);
  if (VO_FAILED(rv)) return rv;
  // The old parent may hold the only lasting reference, so the node is kept alive between leaving
  // it and arriving here.
  voCOMPtr<voDOMNode> hold(child);
  if (child->type_ == DOCUMENT_FRAGMENT_NODE) {
    // The copied list keeps the children alive and in order while the fragment is emptied from its
    // end. They are then inserted one after the other, and the fragment stays behind empty.
    std::vector<voCOMPtr<voDOMNode>> moving = child->children_;
    while (!child->children_.empty()) child->DetachChildAt(child->children_.size() - 1);
    size_t at = before ? static_cast<size_t>(IndexOf(before)) : children_.size();
    for (auto& m : moving) InsertChildAt(m.get(), at++);
  } else if (child != before) {
    if (child->parent_) child->parent_->DetachChildAt(child->parent_->IndexOf(child));
    // The position is looked up after the detach, which may have shifted it. Moving a before c in
    // [a, b, c] leaves [b, c], where c is at 1, and gives [b, a, c]; the earlier index 2 would
    // have put a last.
    size_t at = before ? static_cast<size_t>(IndexOf(before)) : children_.size();
    InsertChildAt(child, at);
  }
  if (result) HandOut(child, result);
  return VO_OK;
}

voresult voDOMNode::AppendChild(voIDOMNode* newChild, voIDOMNode** result) {
  return InsertBefore(newChild, nullptr, result);
}

voresult voDOMNode::RemoveChild(voIDOMNode* oldChild, voIDOMNode** result) {
  if (result) *result = nullptr;
  voDOMNode* child = From(oldChild);
  if (!child) return oldChild ? VO_ERROR_DOM_NOT_FOUND_ERR : VO_ERROR_NULL_POINTER;
  if (child->parent_ != this) return VO_ERROR_DOM_NOT_FOUND_ERR;
  // Detaching drops the parent's reference, and the node is still needed for the result.
  voCOMPtr<voDOMNode> hold(child);
  DetachChildAt(static_cast<size_t>(IndexOf(child)));
  if (result) HandOut(child, result);
  return VO_OK;
}

voresult voDOMNode::ReplaceChild(voIDOMNode* newChild, voIDOMNode* oldChild, voIDOMNode** result) {
  if (result) *result = nullptr;
  voDOMNode* old = From(oldChild);
  if (!old) return oldChild ? VO_ERROR_DOM_NOT_FOUND_ERR : VO_ERROR_NULL_POINTER;
  if (old->parent_ != this) return VO_ERROR_DOM_NOT_FOUND_ERR;
  voDOMNode* child = From(newChild);
  if (!child) return newChild ? VO_ERROR_INVALID_ARG : VO_ERROR_NULL_POINTER;
  // Keeps the old child alive while it is out of the tree, both for the result and for putting it
  // back.
  voCOMPtr<voDOMNode> hold(old);
  if (child != old) {
    // Checked as if the old child were already gone (a document may swap its
    // element).
    voCOMPtr<voDOMNode> holdNew(child);
    size_t at = static_cast<size_t>(IndexOf(old));
    DetachChildAt(at);
    // After the detach, the node that followed the old child stands at `at`. Replacing b in [a, b,
    // c] gives at = 1 and c as the reference; if the old child was last, the reference is null and
    // the new one is appended.
    voDOMNode* before = at < children_.size() ? children_[at].get() : nullptr;
    voresult rv = InsertBefore(child->AsNode(), before ? before->AsNode() : nullptr, nullptr);
    if (VO_FAILED(rv)) {
      // InsertBefore fails only before it changes anything, so `at` is still the right place.
      // Sinks have by then heard a removal and now hear an insertion.
      InsertChildAt(old, at);
      return rv;
    }
  }
  if (result) HandOut(old, result);
  return VO_OK;
}

voresult voDOMNode::HasChildNodes(bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = !children_.empty();
  return VO_OK;
}

// Attributes are copied even when `deep` is false; listeners and frame data are not copied at all.
// The anchor decides which document the copy belongs to, so the caller can clone into another one.
voCOMPtr<voDOMNode> voDOMNode::CloneImpl(bool deep,
                                         const std::shared_ptr<voDocumentAnchor>& anchor) const {
  voCOMPtr<voDOMNode> copy(new voDOMNode(type_, anchor, name_, data_));
  for (const auto& a : attrs_) {
    voCOMPtr<voDOMNode> ac(new voDOMNode(ATTRIBUTE_NODE, anchor, a->name_, a->data_));
    ac->ownerElement_ = copy.get();
    copy->attrs_.push_back(ac);
  }
  // Each child's copy is complete before it is appended. The appends go through InsertChildAt, so
  // sinks of the anchor's document hear of them although the copy is not in the tree.
  if (deep)
    for (const auto& c : children_) copy->AppendParsedChild(c->CloneImpl(true, anchor).get());
  return copy;
}

voresult voDOMNode::CloneNode(bool deep, voIDOMNode** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (type_ == DOCUMENT_NODE) return VO_ERROR_DOM_NOT_SUPPORTED_ERR;
  voCOMPtr<voDOMNode> copy = CloneImpl(deep, anchor_);
  return HandOut(copy.get(), result);
}

voresult voDOMNode::HasAttributes(bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = !attrs_.empty();
  return VO_OK;
}

// ---- voIDOMElement ----

voresult voDOMNode::GetTagName(voString& result) {
  // Names are stored as they are matched, and upper case is produced only on the way out: "br"
  // reads as "BR" in an HTML document.
  result = InHTMLDocument() ? UpperASCII(name_) : name_;
  return VO_OK;
}

// The pointer leads into the attribute node itself. Copy the value before anything can change or
// remove the attribute.
const voString* voDOMNode::FindAttribute(const voString& name) const {
  for (const auto& a : attrs_)
    if (NameMatches(a->name_, name)) return &a->data_;
  return nullptr;
}

voString voDOMNode::AttributeOr(const char* name, const char* fallback) const {
  const voString* v = FindAttribute(voString::FromASCII(name));
  return v ? *v : voString::FromASCII(fallback);
}

// A missing attribute and an empty one look the same here; HasAttribute tells them apart.
voresult voDOMNode::GetAttribute(const voString& name, voString& result) {
  const voString* v = FindAttribute(name);
  if (v)
    result = *v;
  else
    result.clear();
  return VO_OK;
}

// An existing attribute keeps its node and only gets a new value, so anyone holding that node sees
// the change. A new one is added at the end.
voresult voDOMNode::SetAttributeImpl(const voString& name, const voString& value) {
  if (type_ != ELEMENT_NODE) return VO_ERROR_DOM_NOT_SUPPORTED_ERR;
  if (!VO_IsValidXMLName(name)) return VO_ERROR_DOM_INVALID_CHARACTER_ERR;
  for (auto& a : attrs_) {
    if (NameMatches(a->name_, name)) {
      NotifySinks([&](voDOMMutationSink* s) { s->AttributeWillChange(this, a->name_); });
      a->data_ = value;
      return VO_OK;
    }
  }
  // Lower case in HTML documents is what NameMatches relies on when it later looks for this
  // attribute.
  voString stored = InHTMLDocument() ? name.ToLowerCaseASCII() : name;
  // Told before the attribute is added, so a sink that looks it up finds it absent.
  NotifySinks([&](voDOMMutationSink* s) { s->AttributeWillChange(this, stored); });
  voCOMPtr<voDOMNode> attr(new voDOMNode(ATTRIBUTE_NODE, anchor_, stored, value));
  attr->ownerElement_ = this;
  attrs_.push_back(attr);
  return VO_OK;
}

voresult voDOMNode::SetAttribute(const voString& name, const voString& value) {
  return SetAttributeImpl(name, value);
}

// Removing an attribute that is not there succeeds and tells no sink.
voresult voDOMNode::RemoveAttribute(const voString& name) {
  for (size_t i = 0; i < attrs_.size(); ++i) {
    if (NameMatches(attrs_[i]->name_, name)) {
      NotifySinks([&](voDOMMutationSink* s) { s->AttributeWillChange(this, attrs_[i]->name_); });
      // The attribute node may live on in other hands, so it must not keep pointing at an element
      // that no longer holds it.
      attrs_[i]->ownerElement_ = nullptr;
      attrs_.erase(attrs_.begin() + static_cast<long>(i));
      break;
    }
  }
  return VO_OK;
}

voresult voDOMNode::HasAttribute(const voString& name, bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = FindAttribute(name) != nullptr;
  return VO_OK;
}

voresult voDOMNode::GetAttributeNode(const voString& name, voIDOMAttr** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  for (auto& a : attrs_) {
    if (NameMatches(a->name_, name)) {
      *result = static_cast<voIDOMAttr*>(a.get());
      (*result)->AddRef();
      break;
    }
  }
  return VO_OK;
}

// The result is a snapshot: elements added later do not appear in it. The search covers
// descendants only, not this node, and "*" accepts every element.
voresult voDOMNode::GetElementsByTagName(const voString& name, voIDOMNodeList** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  std::vector<voCOMPtr<voDOMNode>> found;
  bool all = name == u"*";
  CollectElements([&](const voDOMNode* e) { return all || NameMatches(e->name_, name); }, found);
  *result = new voDOMStaticList(std::move(found));
  (*result)->AddRef();
  return VO_OK;
}

// ---- voIDOMAttr ----

voresult voDOMNode::GetName(voString& result) {
  result = name_;
  return VO_OK;
}

voresult voDOMNode::GetValue(voString& result) {
  result = data_;
  return VO_OK;
}

voresult voDOMNode::SetValue(const voString& value) {
  WillChangeData();
  data_ = value;
  return VO_OK;
}

voresult voDOMNode::GetSpecified(bool* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = true;
  return VO_OK;
}

voresult voDOMNode::GetOwnerElement(voIDOMElement** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = ownerElement_ ? static_cast<voIDOMElement*>(ownerElement_) : nullptr;
  if (*result) (*result)->AddRef();
  return VO_OK;
}

// ---- voIDOMCharacterData ----

voresult voDOMNode::GetData(voString& result) {
  result = data_;
  return VO_OK;
}

voresult voDOMNode::SetData(const voString& data) {
  ReplaceDataImpl(0, static_cast<uint32_t>(data_.size()), data);
  return VO_OK;
}

voresult voDOMNode::GetLength(uint32_t* result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = static_cast<uint32_t>(data_.size());
  return VO_OK;
}

// An offset equal to the length is valid and gives an empty string; only one beyond it is an
// error. Offsets and counts are in UTF-16 units.
voresult voDOMNode::SubstringData(uint32_t offset, uint32_t count, voString& result) {
  if (offset > data_.size()) return VO_ERROR_DOM_INDEX_SIZE_ERR;
  result = data_.substr(offset, count);
  return VO_OK;
}

voresult voDOMNode::AppendData(const voString& data) {
  ReplaceDataImpl(static_cast<uint32_t>(data_.size()), 0, data);
  return VO_OK;
}

voresult voDOMNode::InsertData(uint32_t offset, const voString& data) {
  if (offset > data_.size()) return VO_ERROR_DOM_INDEX_SIZE_ERR;
  ReplaceDataImpl(offset, 0, data);
  return VO_OK;
}

// A count that runs past the end is cut by ReplaceDataImpl: from "abcdef", offset 4 and count 10
// remove two units and leave "abcd".
voresult voDOMNode::DeleteData(uint32_t offset, uint32_t count) {
  if (offset > data_.size()) return VO_ERROR_DOM_INDEX_SIZE_ERR;
  ReplaceDataImpl(offset, count, voString());
  return VO_OK;
}

voresult voDOMNode::ReplaceData(uint32_t offset, uint32_t count, const voString& data) {
  if (offset > data_.size()) return VO_ERROR_DOM_INDEX_SIZE_ERR;
  ReplaceDataImpl(offset, count, data);
  return VO_OK;
}

// Splitting "hello" at 2 leaves "he" here and puts "llo" in a new node of the same type right
// after this one. Without a parent the new node stands alone, held only by the caller.
voresult voDOMNode::SplitText(uint32_t offset, voIDOMText** result) {
  if (!result) return VO_ERROR_NULL_POINTER;
  *result = nullptr;
  if (offset > data_.size()) return VO_ERROR_DOM_INDEX_SIZE_ERR;
  voCOMPtr<voDOMNode> tail(new voDOMNode(type_, anchor_, name_, data_.substr(offset)));
  if (parent_) parent_->InsertChildAt(tail.get(), static_cast<size_t>(parent_->IndexOf(this)) + 1);
  // Ranges hear of the split while this node still has its full text; the cut below then reports
  // the tail's characters as deleted.
  voDOMRange::TextSplit(this, offset, tail.get());
  ReplaceDataImpl(offset, static_cast<uint32_t>(data_.size()) - offset, voString());
  *result = static_cast<voIDOMText*>(tail.Take());
  return VO_OK;
}

uint32_t voDOMNode::BoundaryLength() const {
  if (type_ == TEXT_NODE || type_ == CDATA_SECTION_NODE || type_ == COMMENT_NODE)
    return static_cast<uint32_t>(data_.size());
  return static_cast<uint32_t>(children_.size());
}

// Comments are skipped among the children, and a comment asked directly gives an empty string, as
// it has no children.
voString voDOMNode::TextContent() const {
  if (type_ == TEXT_NODE || type_ == CDATA_SECTION_NODE) return data_;
  voString s;
  for (const auto& c : children_)
    if (c->type_ != COMMENT_NODE) s += c->TextContent();
  return s;
}

// ---- documents only (voDOMDocument overrides; QueryInterface keeps other
// nodes from being reached through these interfaces) ----

voresult voDOMNode::GetDocumentElement(voIDOMElement**) {
  // This stub and those that follow leave the out parameter untouched, so callers must go by the
  // return code.
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::CreateElement(const voString&, voIDOMElement**) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::CreateDocumentFragment(voIDOMDocumentFragment**) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::CreateTextNode(const voString&, voIDOMText**) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::CreateComment(const voString&, voIDOMComment**) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::CreateAttribute(const voString&, voIDOMAttr**) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::GetElementById(const voString&, voIDOMElement**) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::CreateRange(voIDOMRange**) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::GetURL(voString&) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::GetTitle(voString&) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::GetBody(voIDOMElement**) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::GetElementsByName(const voString&, voIDOMNodeList**) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::GetCookie(voString&) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::SetCookie(const voString&) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::GetDocumentURL(voCString&) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::GetContentType(voCString&) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::GetPrincipal(voIPrincipal**) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::SetPrincipal(voIPrincipal*) {
  return VO_ERROR_UNEXPECTED;
}
voresult voDOMNode::GetScriptGlobalObject(voIScriptGlobalObject**) {
  return VO_ERROR_UNEXPECTED;
}

// ---- events ----

voresult voDOMNode::AddEventListener(const voString& type, voIDOMEventListener* listener,
                                     bool useCapture) {
  if (!listener) return VO_ERROR_NULL_POINTER;
  if (type.empty()) return VO_ERROR_INVALID_ARG;
  // Registering the same type, listener and phase again succeeds without a second entry. The same
  // listener may stand twice if one entry is for capture and the other is not.
  for (const auto& l : listeners_)
    if (!l.byIID && l.type == type && l.capture == useCapture && l.listener.get() == listener)
      return VO_OK;
  Listener l;
  l.type = type;
  l.listener = listener;
  l.capture = useCapture;
  listeners_.push_back(std::move(l));
  return VO_OK;
}

voresult voDOMNode::RemoveEventListener(const voString& type, voIDOMEventListener* listener,
                                        bool useCapture) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
    return !l.byIID && l.type == type && l.capture == useCapture && l.listener.get() == listener;
  });
  // Removing a listener that was never added is no error here, unlike in RemoveEventListenerByIID.
  if (it != listeners_.end()) listeners_.erase(it);
  return VO_OK;
}

voresult voDOMNode::AddEventListenerByIID(voIDOMEventListener* listener, const voIID& iid) {
  if (!listener) return VO_ERROR_NULL_POINTER;
  // The listener has to implement the interface it registers for. The pointer serves only for this
  // test, and its reference goes away when the call returns.
  voCOMPtr<voISupports> check;
  if (VO_FAILED(listener->QueryInterface(iid, check.OutVoid()))) return VO_ERROR_NO_INTERFACE;
  // Only entries made by interface ID are compared, so the same listener can also be registered by
  // event type.
  for (const auto& l : listeners_)
    if (l.byIID && l.iid == iid && l.listener.get() == listener) return VO_OK;
  Listener l;
  l.listener = listener;
  l.byIID = true;
  l.iid = iid;
  listeners_.push_back(std::move(l));
  return VO_OK;
}

voresult voDOMNode::RemoveEventListenerByIID(voIDOMEventListener* listener, const voIID& iid) {
  auto it = std::find_if(listeners_.begin(), listeners_.end(), [&](const Listener& l) {
    return l.byIID && l.iid == iid && l.listener.get() == listener;
  });
  if (it == listeners_.end()) return VO_ERROR_FAILURE;
  listeners_.erase(it);
  return VO_OK;
}

voresult voDOMNode::DispatchEvent(voIDOMEvent* event, bool* notCanceled) {
  return VO_DispatchDOMEvent(this, event, notCanceled);
}
